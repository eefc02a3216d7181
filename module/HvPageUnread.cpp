#include "module/HvPage.h"

// Values that could not be read: a write that needs one is refused before anything goes out, and
// the user is told which.

#include "module/PageRules.h"

QStringList HvPage::unreadValues(const std::vector<NeededValue>& needed) {
    QStringList names;
    for (const NeededValue& n : needed) {
        if (!n.request) continue;
        const bool unread = n.item < 0 ? n.request->firstUnreadToWrite() >= 0 : n.request->itemUnread(n.item);
        if (unread && !names.contains(n.name)) names << n.name;
    }
    return names;
}

bool HvPage::requireRead(const std::vector<NeededValue>& needed) {
    const QStringList names = unreadValues(needed);
    if (names.isEmpty()) return true;
    const QString message = PageRules::unreadRefusal(names);
    forms::Application::messageBox(this, message, PageRules::kWarning, forms::MB_OK);
    showResult(message);
    return false;
}
