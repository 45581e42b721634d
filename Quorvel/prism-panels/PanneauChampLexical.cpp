/*
 * Lists the text's lexical fields as tags beside bars and turns a click on either into the
 * controller's choice of words. Remplis asks LisChamps for the rows and rebuilds both columns from
 * them. A click ends in PriseSelectionneRangee, which records the row, marks its tag and passes
 * the row to ChoisisRangee. The row number is the shared link between champs, cles, the tags and
 * the bars, so they must be filled in the same order.
 */
#include "Quorvel/prism-panels/PanneauChampLexical.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/core/ModulateurFont.h"
#include "libparlance/types/InterfaceRovavo.h"

PanneauChampLexical::PanneauChampLexical(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauParent(controleur, parent, false)
{
    QFont const police = QApplication::font();
    setFont(police);
    histogramme = new Histogramme(this, false);
    histogramme->setObjectName(QStringLiteral("HistogrammeChampsLexicaux"));
    histogramme->MetsMargeTop(0);
    histogramme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    histogramme->MetsCouleurs({Histogramme::GradientCouleur{QColor::fromRgbF(0, 0, 1, 1), QColor::fromRgbF(0, 0, 1, 1)}});
    connect(histogramme, &Histogramme::SignalSelectionneBarre, this, &PanneauChampLexical::PriseSelectionneRangee,
            Qt::UniqueConnection);

    etiquettes = new Etiquettes(this);
    etiquettes->setObjectName(QStringLiteral("EtiquettesChampsLexicaux"));
    etiquettes->MetsPolice(RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(police, -1));
    // The tag column takes no width until Remplis has measured the names.
    etiquettes->setMaximumWidth(0);
    etiquettes->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    if (etiquettes->layout() != nullptr) {
        etiquettes->layout()->setContentsMargins(5, 5, 5, 5);
        etiquettes->layout()->setSpacing(1);
    }
    grille->setVerticalSpacing(0);
    grille->setHorizontalSpacing(1);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addWidget(etiquettes, 1, 0, Qt::AlignTop);
    grille->addWidget(histogramme, 1, 1, Qt::AlignTop);
    dispositionContenu->addSpacing(10);
    dispositionContenu->addStretch();
    setObjectName(QStringLiteral("PanneauTertiaireSansBordure"));
    // During construction the virtual LisChamps resolves to this class's own version; an override
    // is first used at the next Actualise.
    Remplis();
}

std::vector<PanneauChampLexical::Champ> PanneauChampLexical::LisChamps()
{
    // cles is refilled in step with the returned rows, so that cles[i] is the key of row i.
    cles.clear();
    std::vector<Champ> lus;
    for (CtrlCorrecteur::CandidatChampLexical const &c : ctrl.DonneMotsPourChampLexical()) {
        // Only kept rows are counted, so a field skipped for a zero score doesn't use up one of
        // the 15 places.
        if (static_cast<int>(lus.size()) == kNbChampsMax)
            break;
        if (c.score <= 0)
            continue;
        // A word without a result still makes a row, with an empty name.
        InterfaceRovavo_MotResultat *resultat = ctrl.DonneMotResultat(c.mot);
        Champ champ;
        champ.nom = resultat != nullptr ? QString(resultat->ChaineMot()) : QString();
        champ.poids = std::clamp(c.score, 0, 1000);
        champ.choisi = ctrl.motsChampLexicalChoisis.count(c.mot) != 0;
        lus.push_back(champ);
        cles.push_back(c.mot);
    }
    return lus;
}

void PanneauChampLexical::ChoisisRangee(int rangee)
{
    std::vector<sMotPourPrismeMots> choix;
    // With three keys, row 2 hands over cles[2], while row 3 or -1 leaves choix empty and so
    // clears the choice.
    if (rangee >= 0 && rangee < static_cast<int>(cles.size()))
        choix.push_back(cles[static_cast<std::size_t>(rangee)]);
    std::set<sMotPourPrismeMots> const voulu(choix.begin(), choix.end());
    // The same field again: nothing to recount.
    if (voulu == ctrl.motsChampLexicalChoisis)
        return;
    ctrl.MetsMotsChampLexical(choix);
}

void PanneauChampLexical::PriseSelectionneRangee(int rangee)
{
    // Stored before the controller is told: a refresh that reached Actualise with the row still at
    // -1 would select bar 0 over the user's choice.
    rangeeChoisie = rangee;
    etiquettes->MetsSelectionner(rangee);
    ChoisisRangee(rangee);
}

void PanneauChampLexical::Actualise()
{
    Remplis();
    if (rangeeChoisie == -1)
        // The chart answers with its signal: the best field is chosen, or
        // none on an empty panel.
        histogramme->MetsBarreSelectionnay(0);
}

void PanneauChampLexical::Remplis()
{
    // LisChamps can be overridden, so the limit is applied to its result again: 20 rows would be
    // cut to 15.
    champs = LisChamps();
    if (static_cast<int>(champs.size()) > kNbChampsMax)
        champs.resize(kNbChampsMax);
    if (champs.empty()) {
        histogramme->hide();
        etiquettes->hide();
        etiquettes->InitEtiquettes();
        histogramme->MetsDonnees({});
        // Back to -1, so that the next Actualise that finds fields selects the first one again.
        rangeeChoisie = -1;
        return;
    }
    histogramme->show();
    etiquettes->show();
    etiquettes->InitEtiquettes();
    QList<double> poids;
    int choisie = -1;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        Champ const &c = champs[i];
        int const rang = static_cast<int>(i);
        auto *etiquette = new Etiquette(etiquettes, QColor(), c.nom, QString(), false, true, false);
        etiquette->setObjectName(QStringLiteral("EtiquetteChamp%1").arg(rang));
        // The whole name where the tag elides it, as plain text.
        etiquette->setToolTip(QStringLiteral("<p>") + c.nom.toHtmlEscaped() + QStringLiteral("</p>"));
        poids.append(static_cast<double>(std::clamp(c.poids, 0, 1000)));
        // Queued: a choice may refresh the panel, which deletes the tags.
        connect(etiquette, &Etiquette::SignalCliquer, this, [this, rang] { PriseSelectionneRangee(rang); },
                Qt::QueuedConnection);
        etiquettes->RajouteEtiquette(etiquette);
        // The controller may hold several chosen words, but one tag is marked: the first chosen
        // row in list order.
        if (c.choisi && choisie < 0)
            choisie = rang;
        if (AccessibiliteOuvrages::EstActive()) {
            etiquette->setFocusPolicy(Qt::StrongFocus);
            etiquette->setAccessibleName(c.nom);
        }
    }
    if (choisie >= 0)
        etiquettes->MetsSelectionner(choisie);
    histogramme->MetsDonnees(poids);
    // The column is as wide as the longest name needs, but at least 40 pixels: 120 stays 120, and
    // 25 becomes 40.
    etiquettes->setMaximumWidth(std::max(etiquettes->DonneTailleConseillerSansElipseLaPlusGrande(), 40));
    if (Etiquette const *premiere = etiquettes->DonneEtiquette(0)) {
        histogramme->MetsMargeTop(8.0);
        // The bars take their measures from the first tag to line up with the rows. A left margin
        // of 5 gives a spacing of 9, and a tag 20 high gives a bar of 12; the floor of 1 keeps a
        // very low tag from giving a zero or negative width.
        int const gauche = etiquettes->layout() != nullptr ? etiquettes->layout()->contentsMargins().left() : 0;
        histogramme->MetsEspacementBande(gauche + 4);
        histogramme->MetsLargeurBande(std::max(premiere->sizeHint().height() - 8, 1));
        // Asked for last, once the data, margin, spacing and bar width are all set, so that the
        // fixed height is based on the current rows.
        histogramme->setFixedHeight(histogramme->minimumSizeHint().height());
    }
}
