// Counting the view's repaints on the desktop, with a hook after each one.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;
    int count = 0;
    std::function<void(int)> afterPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
