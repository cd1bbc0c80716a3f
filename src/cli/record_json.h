#pragma once

#include <QByteArray>

class TMyBookmarkItem;

// One record as one JSON line, keyed by the database file's field keys in file order
// (BMID, TYPE, ... SAGSIZE): numbers, true/false flags, texts, and dates as local
// "YYYY-MM-DDTHH:MM:SS". Every command that prints records prints them so.
void AppendRecordLine(QByteArray& out, const TMyBookmarkItem& record);
