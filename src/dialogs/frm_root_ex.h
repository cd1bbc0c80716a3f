#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeView;
class TCategoryTreeModel;
class TMyBookmark;
struct TFontData;

// The category chooser of the compact mode: a copy of the category tree from which the
// user picks the current category.
class TfrmRootEx : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRootEx(std::function<TMyBookmark*()> collection, QWidget* parent = nullptr);

    // Builds the tree from the collection and, when RememberCursor is on, selects the
    // current category (setting RootID).
    void FillCategoryTree();
    // The list font and its colour; rows twice its point size high, at least 16 pixels.
    void ApplyListFont(const TFontData& font);
    void SetShowItemCount(bool show);
    // ID of the selected category, -1 when none.
    int SelectedCategoryID() const;
    bool SelectCategoryByID(int id);

    TCategoryTreeModel* model() const { return FModel; }

    QLabel* lSelect = nullptr;
    QTreeView* cRoots = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    TCategoryTreeModel* FModel = nullptr;
};
