#pragma once

// The painter of a search criterion's completion list (the value field of a
// criterion row): the main text (Qt::DisplayRole), red for kind 1 and blue for
// kind 2 (Qt::UserRole + 1, unsigned), and an optional grey second text
// (Qt::UserRole) just after it, both through labels so that their markup is
// rendered. The row is as high and as wide as a label of its main text.
//
// GUI thread only.

#include <QStyledItemDelegate>

// The roles of a row of a criterion's completion list.
enum eRoleCompleteur : int {
    kRoleTexteSecondCompleteur = Qt::UserRole, // the grey text after the main one
    kRoleSorteCompleteur = Qt::UserRole + 1,   // 1 red, 2 blue, anything else the palette's
};

class CompleteurItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QRgb kCouleurTexteSecond = 0xFF808080; // RGB 128, 128, 128

    explicit CompleteurItemDelegate(QObject *parent = nullptr);
    ~CompleteurItemDelegate() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
};
