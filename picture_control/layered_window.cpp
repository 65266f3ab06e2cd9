/*
 * Keeps, for each window, a child object that holds one image and a constant alpha, and an event
 * filter that paints them instead of the window's own paint. UpdateLayeredWindow finds or creates
 * that object and repaints only on a change. The layered-style functions only set and test the
 * translucent-background attribute, and the painting does not depend on them.
 */
#include "picture_control/layered_window.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace brinemark::picture_control {

namespace {

constexpr char kContentName[] = "brinemark_layered_content";

// Paints the content in place of the window's own paint.
class LayeredContent : public QObject {
  public:
    explicit LayeredContent(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kContentName);
        window.installEventFilter(this);
    }

    // Whether the content or the alpha changed.
    bool Set(const QImage& content, int constantAlpha) {
        // Comparing cache keys treats the same image passed again as unchanged, so no repaint is
        // asked for.
        const bool changed = content.cacheKey() != content_.cacheKey() ||
                             content.isNull() != content_.isNull() || constantAlpha != alpha_;
        content_ = content;
        alpha_ = constantAlpha;
        return changed;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::Paint) {
            return false;
        }
        QPainter painter(&window_);
        // Source mode first clears the whole window to transparent, so nothing of the earlier
        // content shows outside the new image.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(window_.rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(alpha_ / 255.0);
        painter.drawImage(0, 0, content_);
        // Returning true keeps the window's own paint event from running.
        return true;
    }

  private:
    QWidget& window_;
    QImage content_;
    int alpha_ = 255;
};

LayeredContent& ContentOf(QWidget& window) {
    for (QObject* child : window.children()) {
        if (child->objectName() == QLatin1String(kContentName)) {
            if (auto* content = dynamic_cast<LayeredContent*>(child)) {
                return *content;
            }
        }
    }
    // The window is the new object's parent and deletes it. Later calls find the object by name,
    // so each window gets one.
    return *new LayeredContent(window);
}

}  // namespace

bool IsLayeredWindow(const QWidget& window) {
    return window.testAttribute(Qt::WA_TranslucentBackground);
}

void SetLayeredWindow(QWidget& window) {
    window.setAttribute(Qt::WA_TranslucentBackground);
}

void UpdateLayeredWindow(QWidget& window, const QImage& content, int constantAlpha) {
    if (ContentOf(window).Set(content, constantAlpha)) {
        window.update();
    }
}

}  // namespace brinemark::picture_control
