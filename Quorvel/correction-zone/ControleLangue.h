#pragma once

// The language part of the control bar: one rich-text button per language
// entry (the share of French and of English in the text, coloured, struck
// through when the language is not processed), and the menu that holds the
// language-statistics switch and the six language choices (three of what is
// shown, three of what is processed). A click on an entry selects the
// languages prism and shows that language only. The control bar uses the
// same menu as the menu of its menu button.
//
// The control works on the controller of its correction zone; without one
// (a zone being built or torn down) it shows no entry.
//
// GUI thread only.

#include <utility>
#include <vector>

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include "Quorvel/shell-windows/MetaTypeLangue.h"
#include "libcorekit/settings/DLocale.h"

class CtrlCorrecteur;
class DMenu;
class DToolButtonRiche;
class IServicesZoneTexte;
class QAction;
class QActionGroup;
class QHBoxLayout;

class ControleLangue : public QFrame {
    Q_OBJECT

public:
    // The zone is not owned and must outlive the control.
    ControleLangue(IServicesZoneTexte *zone, QWidget *parent);
    ~ControleLangue() override;

    // The shares and masks read again; the buttons and the menu rebuilt.
    void Actualise();
    // Long names (true) or upper-case ISO codes (false), in place.
    void MetsFormeLongue(bool longue);
    bool EstFormeLongue() const { return !formeCourte; }
    // The ordered entries (language, HTML) in the short or long form.
    std::vector<std::pair<eLangue, QString>> DonneEntreesLangues(bool formeCourte) const;
    // The width of the entries in the short form; 0 while the statistics are
    // hidden.
    int DonneLargeurFormeCourte() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    DMenu *DonneMenu() const { return menu; }
    QAction *DonneActionStatsLangue() const { return actionStatsLangue; }
    QList<DToolButtonRiche *> DonneBoutons() const;
    bool StatistiquesMontrees() const { return statsMontrees; }

    // The action among the widget's whose "valeurAssociay" is the value.
    static QAction *TrouveActionParValeur(QWidget *widget, int valeur);
    // A share as shown: a value that is not a number is 0, the rest is put
    // between 0 and 100.
    static double BornePourcentage(double pourcentage);
    // The HTML pieces of an entry.
    static QString DonneTexteBarre(QString const &texte);
    static QString DonneTexteColore(QString const &texte, QString const &couleur);

public slots:
    void PriseActionMenu();

signals:
    void SignalLangueCliquay(eLangue langue);

private:
    CtrlCorrecteur *Controleur() const;
    QAction *CreeActionLangue(QString const &texte, int valeur, QActionGroup *groupe);
    DToolButtonRiche *CreeBoutonLangue(eLangue langue);
    bool TexteEstDansAutreLangue() const;
    // Whether the current prism lets the language buttons be clicked.
    bool BoutonsPermis() const;
    void PriseMenuAffiche();
    void PriseStatsLangue();
    int LargeurEntrees(bool formeCourte) const;

    IServicesZoneTexte *zone;
    QAction *actionStatsLangue = nullptr;
    QList<std::pair<QPointer<DToolButtonRiche>, QString>> boutons;
    bool formeCourte = false;
    bool statsMontrees = true;
    DMenu *menu = nullptr;
    int languesAffichees = 14;
    int languesActives = 6;
    QActionGroup *groupeAffichage = nullptr;
    QActionGroup *groupeTraitement = nullptr;
    QList<QAction *> choix;
    QHBoxLayout *rangee = nullptr;
};
