#pragma once

// Files dropped onto the window: caught on every widget it watches before
// the widget's own drop (a pane's or the key field's, which would insert the
// files' addresses as text). A drag that carries no local file, a text or a
// web address, goes on to the widget as before.

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

class FileDrops : public QObject {
    Q_OBJECT

public:
    explicit FileDrops(QObject *parent = nullptr);

    // Takes drops of files on `widget` (for a scroll area, its viewport).
    void watch(QWidget *widget);

    // The local files a drag carries, in its order.
    static QStringList localFiles(const QMimeData *data);

signals:
    // After the drop has ended, so that the drag source is not held up by
    // what the files' opening shows.
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
