#pragma once
// A real headless Chromium for the tests and benchmarks of the network pages, driven over the
// DevTools protocol on the loopback address. Every wait spins the Qt event loop, so a server
// living on the caller's thread keeps serving while the browser talks to it.
//
// One browser, one page. The browser runs in a process group of its own with a profile in a
// temporary folder; both are gone when the object is.

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWebSocket;

namespace pelmar::browser {

class Chromium {
public:
    // The browser's program: $PELMAR_CHROMIUM, else chromium (or chromium-browser) on the PATH;
    // empty when there is none.
    static QString executable();
    static bool available() { return !executable().isEmpty(); }

    explicit Chromium(QSize window = QSize(1920, 1080));
    ~Chromium();
    Chromium(const Chromium &) = delete;
    Chromium &operator=(const Chromium &) = delete;

    // Starts the browser and connects to its page; false with error() when it cannot.
    bool start(int timeoutMs = 20000);
    bool isRunning() const;
    // Why the last call failed: the protocol's error, the page's exception, or a timeout.
    QString error() const { return m_error; }

    // Loads `url` and waits for its load event.
    bool open(const QString &url, int timeoutMs = 15000);
    // The value of a JavaScript expression, promises awaited; Undefined (and error()) when it
    // throws or the browser does not answer.
    QJsonValue evaluate(const QString &expression, int timeoutMs = 10000);
    // Evaluates `condition` until it is true; false on the timeout.
    bool waitFor(const QString &condition, int timeoutMs = 10000);
    // The element's box in CSS pixels of the viewport; empty when there is no such element.
    QRectF rect(const QString &selector);
    // A real left click (pointer moved, pressed, released) at the element's centre, scrolled
    // into view first; false when there is no such element.
    bool click(const QString &selector);
    // The viewport as the page paints it; with `transparent` the page's own background only,
    // so an unpainted pixel has alpha 0.
    QImage screenshot(bool transparent = false);
    // Sets the viewport (CSS pixels, scale 1); `mobile` as a phone's browser lays pages out.
    bool setViewport(QSize size, bool mobile = false);

    // A protocol command's result; an empty object and error() on failure.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, int timeoutMs = 10000);
    // Spins the event loop until `done` or the timeout; true when done.
    static bool spinUntil(const std::function<bool()> &done, int timeoutMs);

private:
    void onMessage(const QString &text);
    void stop();

    QSize m_window;
    QTemporaryDir m_profile;
    QProcess m_process;
    std::unique_ptr<QWebSocket> m_socket;
    int m_nextId = 1;
    QHash<int, QJsonObject> m_replies;
    int m_loads = 0; // Page.loadEventFired seen
    QString m_error;
};

} // namespace pelmar::browser
