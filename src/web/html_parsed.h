#pragma once

#include <QString>
#include <QStringList>

// Links of one kind, split by whether they point at another site.
struct TLocalRemote {
    QStringList Local;
    QStringList Remote;

    void Clear()
    {
        Local.clear();
        Remote.clear();
    }
};

// What one parser run found, in document order; duplicates stay.
struct TParsed {
    QString Title;
    QString Keyword;
    QString Description;

    // Anchors grouped by the extension of the file they point at.
    TLocalRemote HTML;
    TLocalRemote Image;
    TLocalRemote Media;
    TLocalRemote Java;
    TLocalRemote ActiveX;
    TLocalRemote ASP;
    TLocalRemote PHP;
    TLocalRemote PERL;

    QStringList Hyperlinks;
    QStringList Images;
    QStringList EMails;
    QStringList HTTPlinks;
    QStringList FTPlinks;
    QStringList Locallinks;
    QStringList FramePages;

    // Empties every list; Title, Keyword and Description are kept until a page replaces them.
    void ClearLists()
    {
        for (TLocalRemote* group : {&HTML, &Image, &Media, &Java, &ActiveX, &ASP, &PHP, &PERL})
            group->Clear();
        for (QStringList* list : {&Hyperlinks, &Images, &EMails, &HTTPlinks, &FTPlinks, &Locallinks, &FramePages})
            list->clear();
    }
};
