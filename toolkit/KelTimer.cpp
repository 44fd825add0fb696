#include "toolkit/KelTimer.h"

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector) {
  node->schedule(selector, 0);
}

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval) {
  node->schedule(selector, interval);
}

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval, unsigned repeat,
                           float delay) {
  node->schedule(selector, interval, repeat, delay);
}

void KelTimer::KelScheduleOnce(gw::Node* node, gw::SEL_SCHEDULE selector, float delay) {
  node->scheduleOnce(selector, delay);
}

void KelTimer::KelUnschedule(gw::Node* node, gw::SEL_SCHEDULE selector) {
  node->unschedule(selector);
}
void KelTimer::KelUnscheduleAllSelectors(gw::Node* node) {
  node->unscheduleAllSelectors();
}
void KelTimer::KelPauseSchedulerAndActions(gw::Node* node) {
  node->pauseSchedulerAndActions();
}
void KelTimer::KelResumeSchedulerAndActions(gw::Node* node) {
  node->resumeSchedulerAndActions();
}
void KelTimer::KelScheduleUpdate(gw::Node* node) {
  node->scheduleUpdate();
}
void KelTimer::KelUnscheduleUpdate(gw::Node* node) {
  node->unscheduleUpdate();
}
void KelTimer::KelUpdate(gw::Node* node, float dt) {
  node->update(dt);
}
