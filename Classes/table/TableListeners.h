#pragma once
// What the widgets of a card table tell its table scene. Every operation has an empty default,
// so a listener takes only the events it cares about.

#include "table/ChatPanel.h"

#include <string>

namespace table {

class TopMenuListener {
public:
    virtual ~TopMenuListener() = default;
    virtual void onMenuEvent(int /*event*/) {}
};

class PlayerInfoListener {
public:
    virtual ~PlayerInfoListener() = default;
    virtual void onClickPlayerInfo(int /*pos*/, int /*userId*/, int /*event*/) {}
};

class CallScoreListener {
public:
    virtual ~CallScoreListener() = default;
    virtual void onCallScore(int /*score*/) {}
};

class TakeoutListener {
public:
    virtual ~TakeoutListener() = default;
    // Non-zero when the choice went through (a refused play keeps the buttons up).
    virtual int onTakeout(int /*event*/) { return 1; }
};

class HandCardsListener {
public:
    virtual ~HandCardsListener() = default;
    virtual void onHandCards(int /*event*/) {}
};

class ClockListener {
public:
    virtual ~ClockListener() = default;
    virtual void onClockTimeout() {}
    virtual void onClockTimeAlert(int /*pos*/, int /*time*/) {}
    virtual void onClockTimeInfo(int /*pos*/, int /*time*/) {}
};

class ResultListener {
public:
    virtual ~ResultListener() = default;
    virtual void onResultEvent(int /*event*/, bool /*reset*/) {}
};

// The chat panel reports its phrases, emoticons and typed texts to this.
using EmotionListener = ChatListener;

} // namespace table
