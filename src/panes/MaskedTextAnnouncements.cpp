/*
 * Every accessibility update passes through filter, which sends events of other widgets on
 * untouched and replaces those of a masked KeyField that carry text with copies holding asterisks.
 * Both kinds leave through forward. The handler found at installation is kept in file-wide state,
 * so the filter has to be installed before masked text is edited.
 */
#include "panes/MaskedTextAnnouncements.h"

#include "panes/KeyField.h"

#include <QAccessible>

namespace panes {
namespace {

QAccessible::UpdateHandler next = nullptr;

void filter(QAccessibleEvent *event);

// Hands the event on: to the handler that was there before, or, when there
// was none, to the platform's bridge, which the toolkit reaches only while
// no handler is installed.
void forward(QAccessibleEvent *event)
{
    if (next) {
        next(event);
        return;
    }
    // With the filter still installed, updateAccessibility would call it again without end. It is
    // put back straight after, so that later events are masked too.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

bool fromMaskedField(QAccessibleEvent *event)
{
    const QObject *source = event->object();
    // An event built from an interface carries no object of its own, so the interface is asked for
    // it.
    if (!source && event->accessibleInterface())
        source = event->accessibleInterface()->object();
    const auto *field = qobject_cast<const KeyField *>(source);
    return field && field->isMasked();
}

QString masked(const QString &text)
{
    // Equal length keeps the positions in the event valid: four characters become "****".
    return QString(text.size(), u'*');
}

void filter(QAccessibleEvent *event)
{
    if (!fromMaskedField(event)) {
        forward(event);
        return;
    }
    QAccessibleInterface *iface = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent shown(iface, insert->changePosition(), masked(insert->textInserted()));
        // The constructor sets a cursor position of its own, so the original one is copied over.
        shown.setCursorPosition(insert->cursorPosition());
        forward(&shown);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *removal = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent shown(iface, removal->changePosition(), masked(removal->textRemoved()));
        shown.setCursorPosition(removal->cursorPosition());
        forward(&shown);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent shown(iface, update->changePosition(), masked(update->textRemoved()),
                                         masked(update->textInserted()));
        shown.setCursorPosition(update->cursorPosition());
        forward(&shown);
        break;
    }
    case QAccessible::ValueChanged: {
        const auto *change = static_cast<QAccessibleValueChangeEvent *>(event);
        QAccessibleValueChangeEvent shown(iface, masked(change->value().toString()));
        forward(&shown);
        break;
    }
    // Events such as focus changes go on as they are; a further type that carries text would need
    // its own case above.
    default:
        forward(event);
        break;
    }
}

} // namespace

void installMaskedTextAnnouncements()
{
    const QAccessible::UpdateHandler replaced = QAccessible::installUpdateHandler(filter);
    // A second installation returns filter itself; kept as next, it would have filter and forward
    // call each other forever.
    if (replaced != filter)
        next = replaced;
}

} // namespace panes
