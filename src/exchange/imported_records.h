#pragma once

#include "exchange/import_sink.h"
#include "system/tdatetime.h"

#include <functional>
#include <vector>

class TMyBookmarkItem;

// Turns what a reader streams into database records, parents before their contents and in
// the reader's order: the first folder opened is a new top-level category. Each record gets
// the next free ID and the import defaults (dates now unless the source knows them, empty
// texts, icon "0", no visits, status -1, no marks, openable, through the proxy) and goes to
// the consumer at once, so an import never needs to hold the records itself.
class TImportedRecords : public TImportSink {
public:
    using TConsumer = std::function<void(const TMyBookmarkItem&)>;

    // firstID: the collection's NextID().
    TImportedRecords(qint32 firstID, TDateTime now, TConsumer consumer);

    void OpenFolder(const TImportedNode& folder) override;
    void Link(const TImportedNode& link) override;
    void CloseFolder() override;

    // What was handed on so far, the top category included.
    TImportCounts Counts() const { return m_counts; }

private:
    qint32 add(const TImportedNode& node, bool isFolder);

    qint32 m_nextID;
    TDateTime m_now;
    TConsumer m_consumer;
    std::vector<qint32> m_openIDs; // the folders open now, outermost first
    TImportCounts m_counts;
};
