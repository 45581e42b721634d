#pragma once

// The strip above the dictionaries window's article: one button per homograph
// of the headword in the window's language (the headword with its category),
// the one shown checked, and at the right end a link to the results of the
// other language. The buttons show their full form (long category) while all
// fit, their compact form (short category) otherwise, and those that still do
// not fit fold into the chevron frame's overflow menu, whose entries act as
// the buttons do.
//
// GUI thread only.

#include <memory>
#include <vector>

#include <QAccessibleWidget>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "libguikit/composites/IWidgetChevronnable.h"

class DFrameChevronnable;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
namespace Dictionnaire {
struct MotResultat;
}
enum class eLangue : int32_t;

// A button of the bar, with its two forms.
class DWidgetChevronnable : public IWidgetChevronnable {
    Q_OBJECT

public:
    explicit DWidgetChevronnable(QWidget *parent = nullptr);
    ~DWidgetChevronnable() override;

    // A new checkable action (owned by the caller, as the frame's menu
    // takes it) checked as the button is; it clicks the button.
    QAction *DonneQAction() override;
    QString DonneTitre() const override { return texteLong; }
    QSize DonneTailleMax() const override { return QSize(tailleLongue.width() + 4, tailleLongue.height()); }
    QSize DonneTailleMin() const override { return QSize(tailleCourte.width() + 4, tailleCourte.height()); }
    bool EstUneAction() const override { return true; }
    QSize sizeHint() const override { return QSize(0, 33); }
    QPushButton *DonneBouton() const { return bouton; }
    bool EstFormeCourte() const { return formeCourte; }

public slots:
    void PriseExecuteAction() override;
    // Non-zero: the full form; 0: the compact form.
    virtual void PriseChangeForme(int forme) = 0;

protected:
    void paintEvent(QPaintEvent *evenement) override;

    QPushButton *bouton = nullptr;
    QString texteLong;
    QString texteCourt;
    QSize tailleLongue;
    QSize tailleCourte;
    bool formeCourte = false;
};

class DBoutonHomographe : public DWidgetChevronnable {
    Q_OBJECT

public:
    DBoutonHomographe(QString const &texteLong, QString const &texteCourt, QWidget *barre);
    ~DBoutonHomographe() override;

    // The pieces a text is cut into: the text between superscript groups and
    // each "<sup>…</sup>" group whole; the last piece may be empty.
    static QStringList DecoupeTexte(QString texte);
    void AjouteIcone(QIcon const &icone, QSize taille);
    QList<QLabel *> const &DonneLabelsLongs() const { return labelsLongs; }
    QList<QLabel *> const &DonneLabelsCourts() const { return labelsCourts; }
    void AfficheFormeLongue();
    void AfficheFormeCourte();

public slots:
    void PriseChangeForme(int forme) override;
    void PriseSelectionLabel(bool selectionne);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QList<QLabel *> CreeLabels(QStringList const &morceaux);
    int CalculeLargeur(QStringList const &morceaux) const;
    QFont PolicePour(QString const &morceau) const;

    QList<QLabel *> labelsLongs;
    QList<QLabel *> labelsCourts;
    QHBoxLayout *dispositionBouton = nullptr;
    QLabel *puce = nullptr;
    QSize taillePuce;
    bool formeChoisie = false;
};

// The link to the other language's results.
class DBoutonLienHomographe : public DWidgetChevronnable {
    Q_OBJECT

public:
    DBoutonLienHomographe(QString const &texte, QWidget *barre);
    ~DBoutonLienHomographe() override;

public slots:
    void PriseChangeForme(int forme) override;
};

class DBarreHomographes : public QFrame {
    Q_OBJECT

public:
    // The id of the other-language link in the button group.
    static constexpr int kIdLien = -42;

    explicit DBarreHomographes(QWidget *parent = nullptr);
    ~DBarreHomographes() override;

    void Vide();
    // One button per record of the language (its id: its position in the
    // whole list); a single one shows none; the link when the other
    // language has results and the engine is multilingual.
    void Remplis(std::vector<Dictionnaire::MotResultat const *> const &liste, eLangue langue);
    // Checks the button of that id (nothing for an id with no button).
    void Selectionne(int index);
    void MetsAJourVisibilite();
    void MetsMultilingue(bool oui) { multilingue = oui; }
    int DonneNbWidgets() const { return nbWidgets; }
    DFrameChevronnable *DonneFrame() const { return frame; }
    QButtonGroup *DonneGroupe() const { return groupe.get(); }

signals:
    void SignalHomographeSelectionnay(int index);
    void SignalChangeLangue();

private slots:
    void PriseHomographeCliquay(QAbstractButton *bouton);

private:
    void VideGroupe();

    DFrameChevronnable *frame = nullptr;
    std::unique_ptr<QButtonGroup> groupe;
    QIcon puceDicoPerso;
    bool multilingue = false;
    int nbWidgets = 0;
};

class DBarreHomographesAccessible : public QAccessibleWidget {
public:
    explicit DBarreHomographesAccessible(QWidget *widget);
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text t) const override;
};
