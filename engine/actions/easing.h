// Easing curves: maps of progress t in [0, 1] with f(0) = 0 and f(1) = 1.
// Back and elastic curves leave [0, 1] in between (overshoot).
#pragma once

namespace gw::easing {

/// The overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;
/// Default period of the elastic in and out curves.
inline constexpr float kElasticPeriod = 0.3f;
/// Default period of the elastic in-out curve.
inline constexpr float kElasticInOutPeriod = 0.45f;

/// t^rate.
float rateIn(float t, float rate);
/// t^(1/rate).
float rateOut(float t, float rate);
/// u = 2t: u < 1 ? u^rate / 2 : 1 − (2 − u)^rate / 2.
float rateInOut(float t, float rate);

/// t²((o + 1)t − o).
float backIn(float t);
/// (t − 1)²((o + 1)(t − 1) + o) + 1.
float backOut(float t);
/// The back curves with o·1.525 on 2t, halves joined at 0.5.
float backInOut(float t);

/// The bouncing curve that lands at 1 in four arcs (it is the bounce out curve).
float bounce(float t);
/// 1 − bounce(1 − t).
float bounceIn(float t);
/// bounce(t).
float bounceOut(float t);
/// bounceIn on the first half, bounceOut on the second, each scaled into its half.
float bounceInOut(float t);

/// −2^(10(t−1))·sin((t − 1 − p/4)·2π/p); 0 and 1 map to themselves.
float elasticIn(float t, float period = kElasticPeriod);
/// 2^(−10t)·sin((t − p/4)·2π/p) + 1; 0 and 1 map to themselves.
float elasticOut(float t, float period = kElasticPeriod);
/// elasticIn on the first half, elasticOut on the second, each scaled into its half.
float elasticInOut(float t, float period = kElasticInOutPeriod);

}  // namespace gw::easing
