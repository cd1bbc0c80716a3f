#pragma once

#include <QObject>

class TfrmMain;

// The views over the whole collection and the title transformation: the alphabet view
// (mnuSelectbyalphabet), the domain view (mnuDomains) and mnuTransformation.
class TToolDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit TToolDialogCommands(TfrmMain& form);

    void mnuSelectbyalphabetClick();
    void mnuDomainsClick();
    void mnuTransformationClick();

private:
    QString captionOf(const char* command) const;

    TfrmMain& FForm;
};
