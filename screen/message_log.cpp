// The message log text1 and its one writer, DebugTxt.
#include "screen/form1.h"
#include "screen/qt_colours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

namespace brinemark::screen {

namespace {

/*
 * Frees what it holds (its children) after the window's next paint: its event is posted with a
 * priority below the paint's, which the event loop handles first. Freed with its parent if that
 * goes first.
 */
class LateDisposal : public QObject {
  public:
    explicit LateDisposal(QObject* parent) : QObject(parent) {}

    void Post() { QCoreApplication::postEvent(this, new QEvent(Type()), Qt::LowEventPriority - 1); }

  protected:
    bool event(QEvent* event) override {
        if (event->type() != Type()) {
            return QObject::event(event);
        }
        qDeleteAll(children());
        deleteLater();
        return true;
    }

  private:
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
};

}  // namespace

void Form1::DebugTxt(const std::string& mess, rules::Colour& colortxt) {
    if (colortxt == rules::kPlain) {
        colortxt = rules::kLightGrey;
    }
    // The lines a command writes scroll the log once, to its end, before the window paints:
    // each scroll moves the whole log's picture. Asked for before the line changes the scroll
    // bar's range, so that the bar looks at itself once the log is at its end.
    if (!logScrollPending_) {
        logScrollPending_ = true;
        QMetaObject::invokeMethod(
            text1,
            [this] {
                logScrollPending_ = false;
                text1->verticalScrollBar()->setValue(text1->verticalScrollBar()->maximum());
            },
            Qt::QueuedConnection);
    }
    QTextCursor cursor(text1->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(ToQColor(colortxt));
    // One edit: the document lays the new line out once, not once per insertion.
    cursor.beginEditBlock();
    cursor.insertText(QStringLiteral("> ") + QString::fromStdString(mess), format);
    // The new block keeps the colour too, so an empty message still shows its "> " in colour.
    cursor.insertBlock(QTextBlockFormat(), format);
    cursor.endEditBlock();
}

void Form1::ClearLog() {
    // Clearing a long log frees the layout of every line, a millisecond and more: the log gets
    // a new, empty document at once, and the old one is freed once the window has painted.
    QTextDocument* old = text1->document();
    auto* fresh = new QTextDocument(text1);
    fresh->setUndoRedoEnabled(false);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    fresh->setDefaultStyleSheet(old->defaultStyleSheet());
    fresh->setUseDesignMetrics(old->useDesignMetrics());
    fresh->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    fresh->setMaximumBlockCount(old->maximumBlockCount());
    fresh->rootFrame()->setFrameFormat(old->rootFrame()->frameFormat());
    auto* disposal = new LateDisposal(text1);
    old->setParent(disposal);
    text1->setDocument(fresh);
    disposal->Post();
}

std::vector<LogLine> Form1::LogLines() const {
    std::vector<LogLine> lines;
    const QTextDocument* document = text1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.next().isValid() || !block.text().isEmpty()) {
            LogLine line;
            line.text = block.text();
            QTextBlock::iterator it = block.begin();
            const QColor colour = !it.atEnd() ? it.fragment().charFormat().foreground().color()
                                              : block.charFormat().foreground().color();
            line.colour = static_cast<rules::Colour>(colour.red() | (colour.green() << 8) |
                                                     (colour.blue() << 16));
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace brinemark::screen
