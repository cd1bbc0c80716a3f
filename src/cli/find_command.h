#pragma once

class TCliCall;
class QCommandLineOption;

// find TEXT FILE: the bookmarks holding every word of TEXT, as the quick search finds them.
int RunFind(TCliCall& call);
QCommandLineOption FindInOption();    // --in FIELDS
QCommandLineOption FindCaseOption();  // --case
QCommandLineOption FindWordsOption(); // --words
