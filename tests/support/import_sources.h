#pragma once

#include <QString>

namespace lhtest {

// The import sources of a test home: a favorites folder with News/Daily.url, a data folder
// with opera/opera6.adr (folder Work holding link Wiki), both set in the options, and a
// stand-in browser that says it is "Fake Browser 1.2.3". While it lives.
class ImportSources {
public:
    ImportSources();
    ~ImportSources();
    ImportSources(const ImportSources&) = delete;
    ImportSources& operator=(const ImportSources&) = delete;

    QString favorites;
    QString data;
    QString hotlist;
    QString browser;
};

} // namespace lhtest
