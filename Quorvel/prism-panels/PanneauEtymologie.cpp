/*
 * Draws the text's word origins as a pie of three slices and turns the selected slice into the
 * controller's etymology option. Actualise rebuilds the slices with RemplisGraphique and then
 * applies pointeChoisie again. A selection in the pie enters through PriseTarteChangeSelection,
 * which stores the index and calls AppliqueSelection. Slice index and origin code are different
 * numbers: the order in CodesOrigines links them and also fixes the order of the colours and of
 * the entries.
 */
#include "Quorvel/prism-panels/PanneauEtymologie.h"

#include <QAccessible>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/Tarte.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/readers/DicoDiacro.h"

std::vector<int> const &PanneauEtymologie::CodesOrigines()
{
    // Native stock, creations, borrowings: the engine's codes 1, 4 and 2.
    static std::vector<int> const codes{1, 4, 2};
    return codes;
}

// Index 1 gives code 4 and index 2 gives code 2; -1 or 3 falls outside the list and gives 0, no
// origin.
int PanneauEtymologie::OrigineDeLaPointe(int index)
{
    std::vector<int> const &codes = CodesOrigines();
    return index >= 0 && index < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(index)] : 0;
}

// One colour for each entry of CodesOrigines, in the same order; a code added there without a
// colour here would be drawn gray.
QList<QColor> PanneauEtymologie::CouleursOrigines()
{
    return {QColor(0xa7, 0xa7, 0x43), QColor(0x43, 0x78, 0x78), QColor(0x78, 0xa7, 0x43)};
}

PanneauEtymologie::PanneauEtymologie(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauCategorie(controleur, parent)
{
    setObjectName(QStringLiteral("PanneauTertiaireSansBordure"));
    bouton->hide();
    // Set here rather than in Initialise, so that the colours are ready even if PrisePourcentage
    // redraws the pie before the first Actualise.
    InitialiseCouleurs();
}

Filtre const *PanneauEtymologie::DonneFiltreCourant() const { return Prisme::FiltreEtymologie(); }

void PanneauEtymologie::Initialise() { initialise = true; }

void PanneauEtymologie::InitialiseCouleurs() { couleurs = CouleursOrigines(); }

std::map<int, int64_t> PanneauEtymologie::LisOrigines()
{
    std::map<uint8_t, int32_t> origines;
    ctrl.DonneOriginesEtymologie(origines);
    std::map<int, int64_t> lues;
    for (auto const &[code, nombre] : origines)
        lues[code] += nombre;
    return lues;
}

void PanneauEtymologie::RemplisGraphique()
{
    std::map<int, int64_t> const origines = LisOrigines();
    // The slices, both lists and the total start afresh together; a total left over would make
    // each percentage too small.
    ViderTarte();
    entrees.clear();
    dessinees.clear();
    total = 0;
    unsigned const etiquette = pourcentage ? PointeDeTarte::kNomEtPourcentage : PointeDeTarte::kNomEtValeur;
    std::vector<int> const &codes = CodesOrigines();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto const trouve = origines.find(codes[i]);
        // An origin missing from the counts still gets a slice, with 0, so the slice indexes never
        // shift. A negative count is also taken as 0.
        int64_t const nombre = trouve != origines.end() ? std::max<int64_t>(trouve->second, 0) : 0;
        QString nom = QString(UniChaine(LocaliserPourApplication(diacro::DicoDiacroPub::DonneChaineNaissanceMot(
            static_cast<unsigned char>(codes[i])))));
        EntreeStatistique e;
        // Copied before the line break goes into nom, so the entry keeps the name on one line for
        // the accessible name.
        e.nom = nom;
        e.nombre = nombre;
        e.texteNombre = QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), static_cast<double>(nombre), 0, false));
        e.rang = codes[i];
        total += nombre;
        entrees.push_back(e);
        // "Fonds primitif" on two lines.
        nom.replace(u' ', u'\n');
        AjustePointe(static_cast<int>(i), couleurs.value(static_cast<int>(i), Qt::gray), nom, nombre, etiquette, QString());
    }
    // The percentages need a second pass, because the total is complete only after the first. With
    // counts 60, 10 and 30, the first entry would otherwise be measured against 60 instead of 100.
    for (EntreeStatistique &e : entrees) {
        e.textePourcentage = TexteParPart(e.nombre, total);
        dessinees.push_back(e);
    }
    MontreEtatVide();
    tarte->update();
}

void PanneauEtymologie::Actualise()
{
    if (!initialise)
        Initialise();
    RemplisGraphique();
    // pointeChoisie outlives the rebuild, and -1 stands for origin 0, which highlights nothing.
    AppliqueSelection(pointeChoisie);
}

void PanneauEtymologie::AppliqueSelection(int index)
{
    int const origine = OrigineDeLaPointe(index);
    // Highlighted already: applying it again would recount and refresh.
    if (ctrl.optionEtymologie == origine && ctrl.prismeCourant == Prisme::FiltreEtymologie())
        return;
    ctrl.MetsOptionEtymologie(origine);
    RedessineTexte();
}

void PanneauEtymologie::PriseTarteChangeSelection(int index)
{
    if (index == pointeChoisie)
        return;
    // Stored before the pie is touched: if SetSelectedIndex signals the same index back, the test
    // above ends that second call.
    pointeChoisie = index;
    if (tarte->DonneIndexSelection() != index)
        tarte->SetSelectedIndex(index, true);
    AppliqueSelection(pointeChoisie);
    if (AccessibiliteOuvrages::EstActive()) {
        // With no slice selected the accessible name is emptied, so the last origin is not read
        // out again.
        if (index < 0) {
            tarte->setAccessibleName(QString());
        } else if (PointeDeTarte const *p = tarte->Pointe(index);
                   p != nullptr && index < static_cast<int>(dessinees.size())) {
            // The name on one line, as it is read.
            tarte->setAccessibleName(dessinees[static_cast<std::size_t>(index)].nom + QStringLiteral(", ") + QString::number(p->DonneValeur()) +
                                     QStringLiteral(" ") + QString(TraduisTexteQuorvel("résultats")));
        }
        AccessibiliteOuvrages::Annonce(tarte, QAccessible::Focus);
    }
}

void PanneauEtymologie::PrisePourcentage(bool check)
{
    if (check == pourcentage)
        return;
    // Only the drawing depends on this flag, so the chart is refilled without applying the
    // selection again.
    pourcentage = check;
    // The labels switch at once, shown or not.
    RemplisGraphique();
}
