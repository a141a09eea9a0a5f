/*
 * Prepares the Director's view for benchmarks, using the Director's own view pointer as the only
 * record of whether that has been done.
 */
#include "support/BenchView.h"

#include "app/AppDelegate.h"
#include "cocos2d.h"

namespace qelbench {

cocos2d::GLView* installView(int width, int height)
{
    using namespace cocos2d;
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create("bench");
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        view->setDesignResolutionSize(
            static_cast<float>(width), static_cast<float>(height), ResolutionPolicy::SHOW_ALL);
        // Once the Director holds the view, later calls skip this whole block, so their width and
        // height have no effect.
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    }
    return director->getOpenGLView();
}

} // namespace qelbench
