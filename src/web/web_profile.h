#pragma once

#include <QString>

class QWebEngineProfile;

// The internal browser's own profile, made on first use and kept for the life of the
// application: cookies, cache and visited links persist in a folder of the program's data
// folder, apart from any desktop browser. The panel's pages and the commands that clear
// history, cache and cookies all act on this one profile.
QWebEngineProfile* LinkhoardWebProfile();

// The folder the profile keeps its data in (ends with "/"); the cache lies in its "cache/".
QString LinkhoardWebProfileFolder();
