// The intervals a sentence display marks for the current prism: which
// detections take part and in which order, how one interval is collected for
// navigation or highlighted (the prism's colour, its extracts' variants), the
// counts and menu entries of the grouping prisms, and the steps from one
// collected interval to the next.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QStringList>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libguikit/core/RoutinesCouleurs.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

// Extract flags of an engine detection.
constexpr uint32_t kExtraitSurligne = 0x1;
constexpr uint32_t kExtraitPlusFort = 0x2;
constexpr uint32_t kExtraitGris = 0x4;
constexpr uint32_t kExtraitPlusPale = 0x8;
// Bit 0 of an engine detection's options: the whole interval is highlighted.
constexpr uint32_t kDetectionSurligneeEntiere = 0x1;

CouleurFiltre CouleurPreferences()
{
    if (Prefs *prefs = Prefs::Instance()) {
        Prefs::sCouleurPrefs const c = prefs->DonneCouleur(true);
        if (c.rouge != 0 || c.vert != 0 || c.bleu != 0)
            return CouleurFiltre(c.rouge, c.vert, c.bleu);
    }
    // Without preferences: the theme's default highlight colour.
    return DonneCouleurFiltre(kCouleurFiltreJaune);
}

CouleurFiltre CouleurExtrait(CouleurFiltre base, uint32_t drapeaux)
{
    if ((drapeaux & (kExtraitPlusFort | kExtraitGris | kExtraitPlusPale)) == 0)
        return base;
    if ((drapeaux & kExtraitGris) != 0 && (drapeaux & kExtraitPlusFort) == 0) {
        auto const gris = static_cast<uint8_t>(0.2989 * base.rouge + 0.587 * base.vert + 0.114 * base.bleu);
        return CouleurFiltre(gris, gris, gris);
    }
    float teinte = 0, saturation = 0, luminosite = 0;
    ConvertirRGBVersHSB(base.rouge, base.vert, base.bleu, teinte, saturation, luminosite);
    if ((drapeaux & kExtraitPlusFort) != 0) {
        saturation = std::min(saturation * 2.0f, 1.0f);
        luminosite = std::max(luminosite * 0.93f, 0.0f);
    } else {
        saturation *= 0.5f;
        luminosite += (1.0f - luminosite) * 0.5f;
    }
    unsigned char r = 0, v = 0, b = 0;
    ConvertirHSBVersRGB(teinte < 0 ? 0.0f : teinte, saturation, luminosite, r, v, b);
    return CouleurFiltre(r, v, b);
}

CouleurSurlignage VersSurlignage(CouleurFiltre c) { return CouleurSurlignage::RVB(c.rouge, c.vert, c.bleu); }

// The first and last token of an item (its word extent once analysed).
void EtendueItem(ResAnalyse const *res, bool analyse, int item, int &premier, int &dernier)
{
    premier = item;
    dernier = item;
    if (analyse && res != nullptr)
        res->TrouveEtendueJetons(item, premier, dernier);
}

// A grouping with its levels below the groupings root: a subclass goes under
// (top grouping, class), a class alone under its top grouping.
void AjouteAuMenu(Filtre const *g, Affichage::ArbreMenu &arbre)
{
    Filtre const *racine = Prisme::FiltreRegroupements();
    std::vector<Filtre const *> niveaux;
    for (Filtre const *f = g; f != nullptr && f != racine && niveaux.size() < 4; f = f->DonneParent())
        niveaux.push_back(f);
    if (niveaux.size() == 3)
        arbre[niveaux[2]][niveaux[1]].insert(niveaux[0]);
    else if (niveaux.size() == 2)
        arbre[niveaux[1]][niveaux[0]];
}

} // namespace

bool Affichage::AjouteIntervalleUnique(int debut, int fin, ListeIntervalles &liste, Filtre const *filtre,
                                       DetectPrisme const *contexte, bool exclu)
{
    for (IntervalleCollecte const &i : liste)
        if (i.debut == debut && i.fin == fin && i.filtre == filtre)
            return false;
    liste.push_back({debut, fin, filtre, contexte, exclu});
    return true;
}

void Affichage::MarqueIntervalles(int mode, ListeIntervalles *liste, bool sansReference)
{
    if (ctrlCorrecteur != nullptr && ctrlCorrecteur->EstAffichageDeLaVue(this))
        MarqueIntervallesPrisme(mode, liste, sansReference);
    MarqueIntervallesRegroupement(mode, liste, nullptr);
}

void Affichage::MarqueIntervallesPrisme(int mode, ListeIntervalles *liste, bool sansReference)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    Filtre const *filtre = DonneFiltrePrincipalCourant();
    if (ctrl == nullptr || filtre == nullptr || !EstAnalysee())
        return;
    std::vector<Detection *> choisies;
    auto descend = [](Detection const *d, Filtre const *f) {
        Filtre const *propre = d->DonneFiltreDetection();
        return propre != nullptr && propre->DescendantDeOuEgal(f);
    };
    if (filtre->EstFiltreDeStyle() || filtre == Prisme::FiltreStyle()) {
        for (Detection *d : detectionsStyle)
            if (descend(d, filtre))
                choisies.push_back(d);
    } else if (filtre == Prisme::FiltreVigimel()) {
        for (Detection *d : detectionsVigimel)
            if (descend(d, filtre))
                choisies.push_back(d);
    }
    if (filtre == Prisme::FiltreStyleVocabulaire()) {
        for (std::unique_ptr<AffichageJeton> const &record : jetons)
            for (Detection *d : record->DonneDetections()) {
                Filtre const *propre = d->DonneFiltreDetection();
                if (propre != nullptr && propre->ModeCorr() == AffichageJeton::kModeStyle && !d->EstFiltreRuptures() &&
                    d->DonneParent() != nullptr && descend(d, filtre))
                    choisies.push_back(d);
            }
    }
    if (filtre == Prisme::FiltreMots()) {
        for (Detection *d : detectionsPrisme)
            if (auto const *mot = dynamic_cast<DetectionPrismeMots const *>(d);
                mot != nullptr && ctrl->ContientMotPrismeMots(*mot->DonneMotPrismeMots()))
                choisies.push_back(d);
    } else if (filtre == Prisme::FiltreEtymologie()) {
        for (Detection *d : detectionsPrisme) {
            auto const *etymo = dynamic_cast<DetectionEtymo const *>(d);
            if (etymo == nullptr)
                continue;
            bool const compte = ctrl->originesChoisies.empty()
                                    ? ctrl->familleOrigine != 0
                                    : ctrl->originesChoisies.count(etymo->DonneCodeOrigine()) != 0;
            if (compte)
                choisies.push_back(d);
        }
    } else if (!filtre->EstFiltreDeStyle() && filtre != Prisme::FiltreStyle() && filtre != Prisme::FiltreVigimel() &&
               filtre != Prisme::FiltreStyleVocabulaire()) {
        for (Detection *d : detectionsPrisme)
            choisies.push_back(d);
    }
    // The element the user selected in the list is marked last, over the others.
    Detection const *reference = nullptr;
    if (!sansReference && ctrl->elementSelectionneListe != nullptr) {
        // The representative of the selected group as it is now, for every
        // display alike (a pending rebuild would otherwise wait for a reader).
        if (auto *groupe = dynamic_cast<ElementLDDParent *>(ctrl->elementSelectionneListe))
            groupe->ReconstruisListeVisible();
        reference = dynamic_cast<Detection const *>(ctrl->elementSelectionneListe->DonneRepresentant());
    }
    std::stable_sort(choisies.begin(), choisies.end(), [reference](Detection const *a, Detection const *b) {
        return Detection::EstAvantPourMarquage(reference, a, b);
    });
    for (Detection *d : choisies) {
        Filtre const *affiche = d->DonneFiltre();
        Filtre const *propre = d->DonneFiltreDetection();
        if ((affiche != nullptr && !ctrl->MontreFiltre(affiche)) || (propre != nullptr && !ctrl->MontreFiltre(propre)))
            continue;
        if (d->EstIgnoree() || d->AncetreEstIgnore())
            continue;
        int debut = 0, fin = 0;
        d->DonneBornesDansPhraseDetection(debut, fin);
        if (debut >= fin)
            continue;
        MarqueIntervalle(mode, debut, fin, false, liste, affiche, d->DonneContexte(), d, sansReference);
    }
}

Filtre const *Affichage::DonneFiltreRegroupement(int mode, AffichageJeton const &record, ErrInfo const *erreur,
                                                 Detection const *detection) const
{
    if (erreur == nullptr)
        return nullptr;
    auto regroupement = [](IdPrisme id) -> Filtre const * {
        if (!id.EstValide())
            return nullptr;
        Filtre const *g = FiltrePourId(id);
        return g != nullptr && g->DonneId().EstValide() && g->EstRegroupement() ? g : nullptr;
    };
    Filtre const *g = regroupement(erreur->DonneRegroupement());
    if (g == nullptr)
        return nullptr;
    bool const alerte = detection != nullptr && detection->EstFiltreAlertes();
    if (erreur->EstErreur()) {
        Souligne const *s = record.DonneSouligne(mode == AffichageJeton::kModeTypo ? AffichageJeton::kSouligneTypographie
                                                                                   : AffichageJeton::kSouligneLangue);
        unsigned int const etat = s != nullptr ? s->DonneCodeEtat() : 0;
        if (etat < 4 || alerte) {
            g = regroupement(erreur->DonneRegroupementErreurAfficheeCommeAlerte());
            if (g == nullptr)
                return nullptr;
        }
    }
    if (detection == nullptr)
        return g;
    if (alerte)
        return g->EstRegroupementAlertes() ? g : nullptr;
    if (detection->EstFiltreErreurs())
        return g->EstRegroupementErreurs() ? g : nullptr;
    return nullptr;
}

void Affichage::MarqueIntervallesRegroupement(int mode, ListeIntervalles *liste, sStats *stats)
{
    // Counting reads only the token records, which stay those of the held
    // analysis until it is taken up again.
    if (mode == kModeCompte ? !AAnalyse() : !EstAnalysee())
        return;
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    Filtre const *filtre = nullptr;
    if (mode != kModeCompte) {
        filtre = ctrl != nullptr ? ctrl->prismeCourant : nullptr;
        if (filtre == nullptr || !filtre->EstRegroupement())
            return;
    }
    bool const deLaVue = ctrl != nullptr && ctrl->EstAffichageDeLaVue(this);
    bool const montre = ctrl == nullptr || ctrl->AffichagePasseFiltres(this);
    int const vue = DonneVue();
    Filtre const *racine = Prisme::FiltreRegroupements();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        if (mode == kModeCompte && stats != nullptr)
            record->IncrementeStatsJeton(*stats);
        bool unMontre = false;
        for (Detection *d : record->DonneDetections()) {
            if (d->DonneParent() == nullptr)
                continue;
            if (d->EstFiltreRuptures()) {
                if (mode == kModeMarque && filtre != nullptr && filtre->EstRegroupement())
                    d->MetsActive(false);
                continue;
            }
            if (!d->EstFiltreErreurs() && !d->EstFiltreAlertes())
                continue;
            bool const corrigee = d->EstCorrigee();
            bool const ignoree = d->EstIgnoree();
            std::vector<ErrInfo *> entrees;
            record->DonneErreursPour(entrees, d, nullptr, -1);
            int comptees = 0;
            for (ErrInfo const *e : entrees) {
                if (e == nullptr ||
                    (ctrl != nullptr && ctrl->contextePerso != nullptr &&
                     !e->EstActiveSelonReglagesLinguistiques(*ctrl->contextePerso)))
                    continue;
                ++comptees;
                Filtre const *g = DonneFiltreRegroupement(AffichageJeton::kModeLangue, *record, e, d);
                if (g == nullptr || !g->DonneId().EstValide())
                    continue;
                if (mode == kModeCollecte || mode == kModeMarque) {
                    Filtre const *f = FiltrePourId(g->DonneId());
                    if (f == nullptr || !f->DonneId().EstValide() || filtre == nullptr ||
                        !f->DescendantDeOuEgal(filtre))
                        continue;
                }
                if (mode == kModeCompte && stats != nullptr) {
                    for (Filtre const *f = g; f != nullptr && f != racine; f = f->DonneParent()) {
                        CompteursFiltre &c = stats->compteursParFiltre[f];
                        ++c.total;
                        if (corrigee)
                            ++c.corrigees;
                        if (ignoree)
                            ++c.ignorees;
                        ++c.aTraiter;
                    }
                }
                if (mode == kModeMenu)
                    AjouteAuMenu(g, arbreMenu);
                if ((mode == kModeCollecte || mode == kModeMarque) && deLaVue) {
                    int premier = 0, dernier = 0;
                    DonneEtendueItem(record->DonneNoJeton(), premier, dernier);
                    int debut = 0, fin = 0;
                    DonneBornesJetons(premier, dernier, debut, fin);
                    MarqueIntervalle(mode, debut, fin, false, liste, g, nullptr, nullptr, false);
                }
            }
            if (mode == kModeMarque) {
                d->MetsActive(montre);
                if (montre)
                    unMontre = true;
                if (comptees > 1)
                    d->MarqueChange();
            }
        }
        if (mode == kModeMarque) {
            if (Souligne *s = record->DonneSoulignePourVue(vue))
                s->MetsDrapeau(Souligne::kRetenu, unMontre);
            if ((vue & 1) != 0)
                if (Souligne *rupture = record->DonneSouligne(AffichageJeton::kSouligneRupture))
                    rupture->MetsDrapeau(Souligne::kRetenu, false);
        }
    }
}

bool Affichage::DonneIntervalleVoisin(IntervalleCollecte &intervalle, bool suivant)
{
    ListeIntervalles liste;
    MarqueIntervalles(kModeCollecte, &liste, false);
    // Of the navigable intervals, the greatest (start, end) below the given
    // one, or the smallest above it.
    auto const avant = [suivant](IntervalleCollecte const &x, IntervalleCollecte const &y) {
        return suivant ? std::pair(x.debut, x.fin) < std::pair(y.debut, y.fin)
                       : std::pair(y.debut, y.fin) < std::pair(x.debut, x.fin);
    };
    IntervalleCollecte const *meilleur = nullptr;
    for (IntervalleCollecte const &i : liste)
        if (!i.exclu && avant(intervalle, i) && (meilleur == nullptr || avant(i, *meilleur)))
            meilleur = &i;
    if (meilleur == nullptr)
        return false;
    intervalle = *meilleur;
    return true;
}

bool Affichage::DonneIntervallePrecedent(IntervalleCollecte &intervalle)
{
    return DonneIntervalleVoisin(intervalle, false);
}

bool Affichage::DonneIntervalleSuivant(IntervalleCollecte &intervalle) { return DonneIntervalleVoisin(intervalle, true); }

void Affichage::DonneEntreesMenuDetections(Detection const *detection, std::vector<EntreeMenuDetections> &entrees)
{
    if (detection == nullptr || detection->EstFiltreRuptures() || !EstAnalysee())
        return;
    arbreMenu.clear();
    // The menu tree of this one detection: the per-detection step of the
    // groupings in menu mode, on its own record.
    Detection const *cible = detection;
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        auto const &ds = record->DonneDetections();
        if (std::find(ds.begin(), ds.end(), cible) == ds.end())
            continue;
        std::vector<ErrInfo *> liste;
        record->DonneErreursPour(liste, cible, nullptr, -1);
        for (ErrInfo const *e : liste) {
            if (e == nullptr || (ctrl != nullptr && ctrl->contextePerso != nullptr &&
                                 !e->EstActiveSelonReglagesLinguistiques(*ctrl->contextePerso)))
                continue;
            Filtre const *g = DonneFiltreRegroupement(AffichageJeton::kModeLangue, *record, e, cible);
            if (g == nullptr)
                continue;
            AjouteAuMenu(g, arbreMenu);
        }
        break;
    }
    if (arbreMenu.empty())
        return;
    ArbreMenu::value_type const &premier = *arbreMenu.begin();
    Filtre const *haut = premier.first;
    char const *const etiquette = haut->EstRegroupementErreurs() ? "Erreurs" : "Alertes";
    ContextePerso const *contexte = ctrl != nullptr ? ctrl->contextePerso : nullptr;
    DLocale const locale = contexte != nullptr ? contexte->DonneLocale() : DonneLocaleApplication();
    auto message = [&locale](char const *identifiant) {
        return LocalisateurContextuel(ChaineLocalisable(identifiant, "", "Quorvel"),
                                      DonneContexteLocalisationApplication(), locale);
    };
    auto nom = [contexte](Filtre const *f) -> QString {
        if (f->DonneChaine().Chaine().empty())
            return QString();
        return QString(contexte != nullptr ? Localiser(*contexte, f->DonneChaine())
                                           : LocaliserPourApplication(f->DonneChaine()));
    };
    QString const groupe = message(etiquette);
    Filtre const *courant = ctrl != nullptr ? ctrl->prismeCourant : nullptr;
    for (auto const &[classe, sousClasses] : premier.second) {
        if (sousClasses.empty())
            continue;
        Filtre const *sousClasse = *sousClasses.begin();
        entrees.push_back({classe,
                           UniChaine(RemplaceParametresNumerotes(message("{1} de même classe ({2})"),
                                                                 QStringList{groupe, nom(classe)})),
                           classe == courant});
        entrees.push_back({sousClasse,
                           UniChaine(RemplaceParametresNumerotes(message("{1} de même sous-classe ({2})"),
                                                                 QStringList{groupe, nom(sousClasse)})),
                           sousClasse == courant});
        break;
    }
    arbreMenu.clear();
}

bool Affichage::OrdreIndexFiltre::operator()(Filtre const *a, Filtre const *b) const
{
    unsigned int const ia = a != nullptr ? a->DonneIndex() : ~0u;
    unsigned int const ib = b != nullptr ? b->DonneIndex() : ~0u;
    if (ia != ib)
        return ia < ib;
    return (a != nullptr ? a->DonneId() : IdPrisme()) < (b != nullptr ? b->DonneId() : IdPrisme());
}

void Affichage::MarqueIntervalle(int mode, int debut, int fin, bool autreCouleur, ListeIntervalles *liste,
                                 Filtre const *filtre, DetectPrisme const *contexte, Detection *detection,
                                 bool sansReference)
{
    int const depart = DonneDebutCourant();
    int const longueur = DonneLongueurTexte();
    if (phrase == nullptr || depart < 0 || !(depart <= debut && debut < depart + longueur) ||
        !(depart < fin && fin <= depart + longueur) || debut >= fin)
        return;
    bool const parExtraits = contexte != nullptr && (static_cast<uint32_t>(contexte->Options()) &
                                                     kDetectionSurligneeEntiere) == 0;
    if (liste != nullptr && !parExtraits && !AjouteIntervalleUnique(debut, fin, *liste, filtre, contexte, false))
        return;
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (mode == kModeMarque && !parExtraits && ctrl != nullptr) {
        bool normale = true;
        if (filtre == Prisme::FiltreStyleResRepetitions()) {
            bool const estSelection =
                !sansReference && debut == ctrl->debutIntervalle && fin == ctrl->finIntervalle;
            normale = (detection != nullptr && detection->EstMarqueeSpeciale()) || estSelection;
        }
        CouleurSurlignage couleur = CouleurSurlignage::RVB(230, 230, 230);
        if (normale) {
            Filtre const *affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
            if (affiche == nullptr)
                affiche = filtre;
            if (affiche != nullptr && affiche->EstColore())
                couleur = VersSurlignage(affiche->DonneCouleurSurlignes());
            else
                couleur = autreCouleur ? CtrlCorrecteur::kSansCouleurAutre : CtrlCorrecteur::kSansCouleur;
        }
        ctrl->SurligneIntervalle(debut, fin, couleur, OptionsSurlignage{}, detection);
    }
    if (mode != kModeMarque && !parExtraits)
        return;
    if (contexte == nullptr)
        return;
    std::optional<std::vector<ExtraitPhrase>> const extraits = contexte->ExtraitsPhrase();
    if (!extraits)
        return;
    int const nb = nbJetons;
    for (ExtraitPhrase const &extrait : *extraits) {
        uint32_t const drapeaux = static_cast<uint32_t>(extrait.options);
        if ((drapeaux & kExtraitSurligne) == 0)
            continue;
        // Extracts beyond the sentence, or ending before they start, show nothing.
        if (extrait.debut < 0 || extrait.fin <= extrait.debut || extrait.debut >= nb)
            continue;
        int const m = phrase->DebutJetonDansTexteAffiche(extrait.debut);
        int const t = phrase->FinJetonDansTexteAffiche(std::min(extrait.fin, nb) - 1, false);
        if (m >= t)
            continue;
        int const a = m + depart;
        int const b = t + depart;
        if (liste != nullptr && parExtraits &&
            !AjouteIntervalleUnique(a, b, *liste, filtre, contexte, (drapeaux & (kExtraitGris | kExtraitPlusPale)) != 0))
            continue;
        if (mode != kModeMarque || ctrl == nullptr)
            continue;
        CouleurFiltre const base =
            filtre != nullptr && filtre->EstColore() ? filtre->DonneCouleurSurlignes() : CouleurPreferences();
        ctrl->SurligneIntervalle(a, b, VersSurlignage(CouleurExtrait(base, drapeaux)), OptionsSurlignage{},
                                 parExtraits ? detection : nullptr);
    }
}

void Affichage::MarqueIntervalleItem(int mode, int item, ListeIntervalles *liste, Filtre const *filtre,
                                     bool autreCouleur)
{
    int premier = 0, dernier = 0;
    EtendueItem(resAnalyse.get(), AAnalyse(), item, premier, dernier);
    if (premier < 0 || premier >= nbJetons || dernier >= nbJetons || dernier < premier || phrase == nullptr)
        return;
    int const debut = phrase->DebutJetonDansTexteAffiche(premier);
    int const fin = phrase->FinJetonDansTexteAffiche(dernier, false);
    if (debut < fin)
        MarqueIntervalle(mode, debut + DonneDebutCourant(), fin + DonneDebutCourant(), autreCouleur, liste, filtre,
                         nullptr, nullptr, false);
}

bool Affichage::TrouveIntervalleMarque(int debut, int fin, IntervalleCollecte &resultat)
{
    ListeIntervalles liste;
    MarqueIntervalles(kModeCollecte, &liste, false);
    for (auto it = liste.rbegin(); it != liste.rend(); ++it)
        if (it->debut <= debut && it->fin >= fin) {
            resultat = *it;
            return true;
        }
    return false;
}
