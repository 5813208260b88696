#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A window's load and unload: it loads at its first show after each unload and unloads when it
// closes (a child window) or hides (a modal dialog, which hides on every way out). The load runs
// before the window's own show handling, so a window that places itself there keeps its place.
class WindowLifecycle : public QObject {
public:
    enum class UnloadOn { Close, Hide };

    WindowLifecycle(QWidget* window, UnloadOn unloadOn, std::function<void()> load,
                    std::function<void()> unload = {});

    bool isLoaded() const { return loaded; }

    // Closes a child window through its MDI frame, so the frame goes with it; any other window
    // closes itself.
    static void close(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const UnloadOn unloadOn;
    const std::function<void()> load;
    const std::function<void()> unload;
    bool loaded = false;
};
