#pragma once
// Easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
// Some overshoot in between (back, elastic), which the eased action passes on.
namespace cocos2d {
namespace tweenfunc {

float linear(float time);

float easeIn(float time, float rate);
float easeOut(float time, float rate);
float easeInOut(float time, float rate);

float sineEaseIn(float time);
float sineEaseOut(float time);
float sineEaseInOut(float time);

float quadEaseIn(float time);
float quadEaseOut(float time);
float quadEaseInOut(float time);

float cubicEaseIn(float time);
float cubicEaseOut(float time);
float cubicEaseInOut(float time);

float expoEaseIn(float time);
float expoEaseOut(float time);
float expoEaseInOut(float time);

float backEaseIn(float time);
float backEaseOut(float time);
float backEaseInOut(float time);

float elasticEaseIn(float time, float period);
float elasticEaseOut(float time, float period);
float elasticEaseInOut(float time, float period);

float bounceEaseIn(float time);
float bounceEaseOut(float time);
float bounceEaseInOut(float time);

} // namespace tweenfunc
} // namespace cocos2d
