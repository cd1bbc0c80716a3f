#pragma once

#include <QList>
#include <QObject>

class QMimeData;
class TfrmMain;
struct TDroppedLink;

// Files, folders, links and text dropped on the main window: their addresses are offered
// in the drop window, and the ticked ones become bookmarks of the selected category.
class TDropCommands : public QObject {
    Q_OBJECT
public:
    explicit TDropCommands(TfrmMain& form);

    // The drop itself (public for tests that have no drag to send).
    void DropData(const QMimeData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mayDrop(const QMimeData* data) const;
    void offer(const QList<TDroppedLink>& links, int categoryID);

    TfrmMain& FForm;
};
