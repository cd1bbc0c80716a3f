#pragma once

class TMyBookmark;

// What a merge did to our collection, for the notice: records that appeared (added, or
// brought back from a deletion), live records whose fields changed, live records that became
// deleted, and records of the other version that took a new ID because ours used theirs.
struct TMergeCounts {
    int Added = 0;
    int Changed = 0;
    int Deleted = 0;
    int Renumbered = 0;
    bool operator==(const TMergeCounts&) const = default;
};

// Merges another version of the same database (theirs, read only) into ours, record by
// record. A record is the same on both sides when ID and Created (to the two seconds the file
// keeps) are equal; the later Modified gives its fields, visits and check results merge by
// their own rules, and a Deleted record (a tombstone, Modified = deletion time) wins only
// over a version changed at or before the deletion. The result depends only on the two
// collections, and merging it again with either of them changes nothing. Changed is left to
// the caller.
TMergeCounts MergeCollections(TMyBookmark& ours, const TMyBookmark& theirs);
