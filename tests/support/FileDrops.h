#pragma once

// Drops of files onto a window, as a file manager makes them.

#include "application/FileDrops.h"

#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

// Delivers a drag and its drop at `at` in the window as the toolkit does: to
// the widget under the point, or the nearest of its parents that takes drops.
// Returns whether the drop was taken.
inline bool dropAt(QWidget *window, QPoint at, const QMimeData *data,
                   Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (!target)
        return false;
    const QPoint local = target->mapFrom(window, at);
    QDragEnterEvent enter(local, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(local), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // A file is never moved away from its folder.
    return drop.isAccepted() && (FileDrops::localFiles(data).isEmpty() || drop.dropAction() == Qt::CopyAction);
}

// What a file manager offers for dragged files: their addresses, and the
// same as text.
inline QMimeData *addressesAsAFileManagerOffers(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    QStringList lines;
    for (const QUrl &url : urls)
        lines << url.toString();
    data->setUrls(urls);
    data->setText(lines.join(QLatin1Char('\n')));
    return data;
}

inline QMimeData *filesAsAFileManagerOffers(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    return addressesAsAFileManagerOffers(urls);
}
