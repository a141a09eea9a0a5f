/*
 * Returns true from the began handler, so the listener claims each touch and, with swallowing on,
 * ends its delivery there; addModalTouchListener also ties one to a node's place in the scene
 * graph.
 */
#include "widgets/ModalTouch.h"

#include "cocos2d.h"

USING_NS_CC;

EventListenerTouchOneByOne* createModalTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    return listener;
}

EventListenerTouchOneByOne* addModalTouchListener(Node* node)
{
    if (!node) {
        return nullptr;
    }
    auto* listener = createModalTouchListener();
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}
