#include "Quorvel/prism-panels/PanneauTemps.h"

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/Tarte.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

PanneauTemps::PanneauTemps(CtrlCorrecteur &controleur, QWidget *parent) : PanneauCategorie(controleur, parent)
{
    // Every tense counts: the main/all switch has nothing to switch here.
    bouton->hide();
}

Filtre const *PanneauTemps::DonneFiltreCourant() const { return Prisme::FiltreTemps(); }

void PanneauTemps::Initialise()
{
    initialise = true;
    pourcentage = false;
}

void PanneauTemps::AppliqueSelection(int index)
{
    EntreeStatistique const *entree =
        index >= 0 && index < static_cast<int>(dessinees.size()) ? &dessinees[static_cast<std::size_t>(index)] : nullptr;
    Filtre const *cible = entree != nullptr ? entree->prisme : Prisme::FiltreTemps();
    if (cible != nullptr && ctrl.prismeCourant == cible)
        return;
    ctrl.ChoisisLigneTemps(entree != nullptr ? entree->rang : -1, 0);
}

std::vector<PanneauCategorie::EntreeStatistique> PanneauTemps::LisEntrees()
{
    CtrlCorrecteur::ListeCompteursPrisme liste;
    ctrl.DonneStatistiquesTemps(liste);
    std::vector<EntreeStatistique> lues;
    int rang = 0;
    for (CtrlCorrecteur::LigneStatistiques const &l : liste.lignes) {
        EntreeStatistique e;
        e.prisme = l.prisme;
        e.nom = QString(l.libelle);
        e.nombre = l.nombre;
        e.texteNombre = QString(l.texteNombre);
        e.rang = rang++;
        lues.push_back(e);
    }
    return lues;
}

void PanneauTemps::Actualise()
{
    bool const etaitInitialise = initialise;
    if (!initialise)
        Initialise();

    entrees = LisEntrees();
    dessinees.clear();
    total = 0;
    for (EntreeStatistique &e : entrees) {
        e.nombre = std::max<int64_t>(e.nombre, 0);
        total += e.nombre;
    }
    for (EntreeStatistique &e : entrees) {
        e.textePourcentage = TexteParPart(e.nombre, total);
        dessinees.push_back(e);
    }
    nbPrincipales = static_cast<int>(dessinees.size());

    int p = tarte->DonneIndexSelection();
    // The pie keeps its selected index: the slice added again at that place
    // is drawn out again.
    ViderTarte();
    unsigned const etiquette = pourcentage ? PointeDeTarte::kNomEtPourcentage : PointeDeTarte::kNomEtValeur;
    QList<QColor> const repli = CouleursCategories();
    for (std::size_t i = 0; i < dessinees.size(); ++i) {
        EntreeStatistique const &e = dessinees[i];
        // A tense whose prism has no highlight colour takes the categories'.
        QColor couleur = e.prisme != nullptr && e.prisme->EstColore()
                             ? AjusteCouleurPrisme(e.prisme->DonneCouleurSurlignes())
                             : repli[static_cast<int>(i) % repli.size()];
        couleur.setAlpha(255);
        // Tenses without detections keep their slice, of value 0, so that a
        // slice's index stays the tense's rank.
        AjustePointe(static_cast<int>(i), couleur, e.nom, e.nombre, etiquette, QString());
    }
    // The first figures, even when they came after the first show.
    if (!selectionInitiale && tarte->DonneTotal() > 0) {
        selectionInitiale = true;
        MontreEtatVide();
        tarte->VideSelection();
        p = -1;
        tarte->update();
    } else {
        tarte->update();
        MontreEtatVide();
        Filtre const *courant = ctrl.prismeCourant;
        if (etaitInitialise && courant != nullptr && courant->DescendantDe(Prisme::FiltreTemps()))
            return;
    }
    AppliqueSelection(p);
}
