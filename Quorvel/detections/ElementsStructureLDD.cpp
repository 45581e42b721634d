/*
 * Builds the rows that give the detections tree its shape: the root, the section titles, the
 * language groups, the readability rows and the truncation row. The root and the sections hold the
 * controller, and through its personal context the rows find the locale their texts are written
 * in. A section turns the sums of its children into a count or a percentage beside its name. It
 * keeps the counts per document and the total in caches, which the invalidation methods empty, so
 * a change below a section has to invalidate it before its counts are read again.
 */
#include "Quorvel/detections/ElementsStructureLDD.h"

#include <QStringList>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"

namespace {

using Attributs = UniChaineFormatee;

// The locale the rows of a correction are written in: that of the personal
// context of the correction, which also names its prisms; the program's locale
// for rows outside a correction.
DLocale LocaleAffichage(ContextePerso const *contexte)
{
    return contexte != nullptr ? contexte->DonneLocale() : DonneLocaleApplication();
}

UniChaine Message(ContextePerso const *contexte, std::string_view identifiant, std::string_view desambiguisation = {})
{
    return LocalisateurContextuel(ChaineLocalisable(identifiant, desambiguisation, "Quorvel"),
                                  DonneContexteLocalisationApplication(), LocaleAffichage(contexte));
}

// The plural message for the count, "{1}" replaced by the count written in the
// locale.
UniChaine MessagePluriel(ContextePerso const *contexte, std::string_view singulier, std::string_view pluriel,
                         std::string_view desambiguisation, int nombre)
{
    DLocale const locale = LocaleAffichage(contexte);
    // Plural selection takes an unsigned count. Without the clamp, -1 would become
    // 18446744073709551615; with it, the form for 0 is chosen.
    uint64_t const n = nombre < 0 ? 0 : static_cast<uint64_t>(nombre);
    QString const modele =
        LocalisateurContextuel(ChaineLocalisablePluriel(singulier, pluriel, desambiguisation, "Quorvel"), n,
                               DonneContexteLocalisationApplication(), locale);
    QString const valeur = UniChaine::DonneNombreFormatay(locale, nombre);
    return UniChaine(RemplaceParametresNumerotes(modele, QStringList{valeur}));
}

// A prism's own text (its name, explanation) in the language of the
// controller's personal context; the program's locale without one.
UniChaine TextePrisme(CtrlCorrecteur const *ctrl, ChaineLocalisable const &texte)
{
    // An empty text is returned as it is, without asking for a translation of an empty identifier.
    if (texte.Chaine().empty())
        return {};
    if (ctrl != nullptr && ctrl->contextePerso != nullptr)
        return Localiser(*ctrl->contextePerso, texte);
    return LocaliserPourApplication(texte);
}

// The prism's position among its siblings; unknown prisms go last.
unsigned int IndexPrisme(Filtre const *prisme) { return prisme != nullptr ? prisme->DonneIndex() : ~0u; }

} // namespace

// ---- ElementLDDRacine ----

ElementLDDRacine::ElementLDDRacine(CtrlCorrecteur *ctrl, Filtre const *p) : ctrlCorrecteur(ctrl), prisme(p) {}

// Two rows that both have a prism are ordered by prism index alone, and equal indices put neither
// first. If either lacks a prism, the base order decides.
bool ElementLDDRacine::EstAvant(ElementLDD const &autre) const
{
    Filtre const *prismeAutre = autre.DonneFiltre();
    if (prisme != nullptr && prismeAutre != nullptr)
        return prisme->DonneIndex() < prismeAutre->DonneIndex();
    return ElementLDDParent::EstAvant(autre);
}

// Null without a controller, which makes the text helpers fall back on the program's locale.
ContextePerso *ElementLDDRacine::DonneContextePerso()
{
    return ctrlCorrecteur != nullptr ? ctrlCorrecteur->contextePerso : nullptr;
}

ContextePerso const *ElementLDDRacine::DonneContextePersoConst() const
{
    return ctrlCorrecteur != nullptr ? ctrlCorrecteur->contextePerso : nullptr;
}

Filtre const *ElementLDDRacine::DonneFiltre() const { return prisme; }
// Leaves the caller's vector untouched; sections and language groups do the same.
void ElementLDDRacine::DonneDetectionsTriees(std::vector<ElementLDD *> &) const {}
CtrlCorrecteur *ElementLDDRacine::DonneCtrlCorrecteur() const { return ctrlCorrecteur; }

// ---- ElementLDDTitreDeSection ----

ElementLDDTitreDeSection::ElementLDDTitreDeSection(CtrlCorrecteur *ctrl, Filtre const *p)
    : ctrlCorrecteur(ctrl), prisme(p)
{
}

// Unlike the root, a section has no fallback order: a missing prism counts as the largest index,
// so it sorts last, and two rows without one are equal. The rank given by MetsRangTri is not read
// here.
bool ElementLDDTitreDeSection::EstAvant(ElementLDD const &autre) const
{
    return IndexPrisme(prisme) < IndexPrisme(autre.DonneFiltre());
}

// The prism decides with the personal context, so a section outside a correction shows no button.
bool ElementLDDTitreDeSection::AfficheBoutonInfo() const
{
    ContextePerso const *contexte = DonneContextePersoConst();
    return prisme != nullptr && contexte != nullptr && prisme->AfficheBoutonInfo(*contexte);
}

bool ElementLDDTitreDeSection::AfficheCaseACocher() const
{
    return prisme != nullptr && prisme->EstSectionAvecCaseACocher();
}

bool ElementLDDTitreDeSection::EstNoeudDeStructure() const { return true; }
bool ElementLDDTitreDeSection::EstEntete() const { return true; }
bool ElementLDDTitreDeSection::EstTitreDeSection() const { return true; }
bool ElementLDDTitreDeSection::EstContenu() const { return false; }

// The text number is ignored: whichever is asked for, the full title comes back, and the
// alternative text differs from it by the abbreviated name.
UniChaineFormatee ElementLDDTitreDeSection::DonneTexteAffiche(int) const { return Titre(false); }

UniChaineFormatee ElementLDDTitreDeSection::DonneTexteAfficheAlternatif(int) const { return Titre(true); }

// Needs the agreement of both the current prism and the controller's display switch. A true answer
// also guarantees a controller, which DonneTexteNombre relies on.
bool ElementLDDTitreDeSection::PourcentagesDemandes() const
{
    return ctrlCorrecteur != nullptr && ctrlCorrecteur->PrismeCourantAffichePourcentage() &&
           ctrlCorrecteur->AfficheLesPourcentages();
}

UniChaineFormatee ElementLDDTitreDeSection::Titre(bool abrege) const
{
    UniChaineFormatee texte = DonneTitre(abrege);
    // The readability section shows its name without a number, since its rows are statistics that
    // count for zero. DonneTexteNombre makes the same test for callers that reach it directly.
    if (prisme != nullptr && prisme != Prisme::FiltreIndicesDeLisibilite())
        texte += DonneTexteNombre();
    return texte;
}

UniChaineFormatee ElementLDDTitreDeSection::DonneTitre(bool abrege) const
{
    if (prisme == nullptr)
        return {};
    UniChaine const nom = TextePrisme(ctrlCorrecteur, abrege ? prisme->DonneChaineAbregee() : prisme->DonneChaine());
    return UniChaineFormatee(nom, Attributs::kCouleurGrisFonce, Attributs::kStyleGras, Attributs::kTailleNormale);
}

UniChaineFormatee ElementLDDTitreDeSection::DonneTexteNombre() const
{
    if (prisme == nullptr || prisme == Prisme::FiltreIndicesDeLisibilite())
        return {};
    // The counts are read through the row itself: they fill its caches.
    auto *moi = const_cast<ElementLDDTitreDeSection *>(this);
    UniChaine nombre;
    if (PourcentagesDemandes()) {
        // Percentages start from the total, which is summed over the children and does not drop to
        // zero when the section is hidden by the controller.
        int const n = moi->DonneNbTotal();
        // Here the denominator is the sum of the totals of the parent's listed rows, this one
        // included. With sections of 3, 5 and 12, the first gets 3 / 20 = 0.15.
        if (prisme->DonneDenominateurPourPct() == kDenomPct4) {
            int somme = 0;
            if (parent != nullptr) {
                // The raw reading (true) bypasses truncation, so siblings folded behind the
                // truncation row still weigh in the sum and the shares do not move when the list
                // is expanded.
                int const nbFreres = parent->DonneNbEnfants();
                for (int i = 0; i < nbFreres; ++i)
                    if (ElementLDD *frere = parent->DonneEnfant(i, true))
                        somme += frere->DonneNbTotal();
            }
            // The sum is zero without a parent or when the siblings are all empty, and the
            // fraction is then 0. The cast is needed because 3 / 20 in integers would give 0.
            double const fraction = somme == 0 ? 0.0 : static_cast<double>(n) / somme;
            nombre = UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(),
                                                         LocaleAffichage(DonneContextePersoConst()), fraction, 1,
                                                         false);
        } else {
            // For other denominators the controller works out the text from the prism and the
            // total.
            nombre = ctrlCorrecteur->DonneTextePourcentage(prisme, n);
        }
    } else {
        // Without percentages the number is that of the visible leaves, not the total, so it
        // follows whatever hides or shows rows below.
        nombre = UniChaine::DonneNombreFormatay(LocaleAffichage(DonneContextePersoConst()), moi->CompteFeuilles());
    }
    // The no-break space keeps the number on the same line as the name. A section with 12 visible
    // leaves ends in "(12)".
    UniChaine suffixe(u"\u00A0(");
    suffixe += nombre;
    suffixe += UniChaine(u")");
    return UniChaineFormatee(suffixe, Attributs::kCouleurGrisFonce, Attributs::kStyleAucun, Attributs::kTailleNormale);
}

CouleurFiltre ElementLDDTitreDeSection::DonneCouleurSurlignes() const
{
    return prisme != nullptr ? prisme->DonneCouleurSurlignes() : CouleurFiltre{};
}

UniChaine ElementLDDTitreDeSection::DonneExplication() const
{
    return prisme != nullptr ? TextePrisme(ctrlCorrecteur, prisme->DonneExplication()) : UniChaine();
}

Filtre const *ElementLDDTitreDeSection::DonneFiltre() const { return prisme; }
int ElementLDDTitreDeSection::DonneTypeLigne() const { return kLigneTitreSection; }

bool ElementLDDTitreDeSection::EstCoche() const
{
    return ctrlCorrecteur != nullptr && prisme != nullptr && ctrlCorrecteur->DonneEtatCochePrisme(prisme->DonneId());
}

// A section counts as dealt with when the controller does not show its prism. CompteEnCache then
// answers zero for it.
bool ElementLDDTitreDeSection::EstTraitee() const
{
    return ctrlCorrecteur != nullptr && !ctrlCorrecteur->MontreFiltre(prisme);
}

Reglage *ElementLDDTitreDeSection::DonneOptionsDeTri() const
{
    ContextePerso const *contexte = DonneContextePersoConst();
    return prisme != nullptr && contexte != nullptr ? prisme->OptionsDeTri(*contexte) : nullptr;
}

// The new state is stored and the caches are emptied before the controller recalculates, so that
// counts read during the recalculation are not those of the old state.
void ElementLDDTitreDeSection::MetsCoche(bool coche)
{
    if (ctrlCorrecteur == nullptr || prisme == nullptr)
        return;
    ctrlCorrecteur->MetsEtatCochePrisme(prisme->DonneId(), coche);
    MarqueChange();
    cacheNbTotal = -1;
    VideCaches();
    ctrlCorrecteur->RecalculeEtRechoisitPrisme(false);
}

int ElementLDDTitreDeSection::DonneNbTextes() const { return 1; }

// Narrower than PourcentagesDemandes: true for the share among siblings alone, although the title
// also carries the controller's percentage for other denominators.
bool ElementLDDTitreDeSection::AffichePourcentage() const
{
    return prisme != nullptr && PourcentagesDemandes() && prisme->DonneDenominateurPourPct() == kDenomPct4;
}

// Null even when the section has children, so callers must test the result and must not take null
// for an empty section.
ElementLDD::EnsembleEnfants const *ElementLDDTitreDeSection::DonneEnsembleEnfants() const { return nullptr; }
ElementLDD *ElementLDDTitreDeSection::DonneRepresentant() const { return nullptr; }
void ElementLDDTitreDeSection::DonneDetectionsTriees(std::vector<ElementLDD *> &) const {}
int ElementLDDTitreDeSection::DonneRangTri() const { return rangTri; }
// The section keeps a state of its own; reading it neither looks at the children nor rebuilds the
// visible list.
int ElementLDDTitreDeSection::DonneEtat() { return etat; }

// Looks the count up by document number, -1 being the key for every document, and computes it on a
// miss. A stored value of -1 also means not computed.
int ElementLDDTitreDeSection::CompteEnCache(std::unordered_map<int32_t, int32_t> &cache, int document,
                                            int (ElementLDDParent::*somme)(int))
{
    auto const trouve = cache.find(document);
    if (trouve != cache.end() && trouve->second != -1)
        return trouve->second;
    // The zero of a hidden section is cached like a real sum, so a change in what the controller
    // shows is seen here after VideCaches has run.
    int const nombre = EstTraitee() ? 0 : (this->*somme)(document);
    cache[document] = nombre;
    return nombre;
}

int ElementLDDTitreDeSection::DonneNbATraiter(int document)
{
    // The non-virtual Base wrapper is required: a pointer to the virtual DonneNbATraiter would
    // dispatch back to this override and recurse without end. DonneNbActives follows the same
    // rule.
    return CompteEnCache(cacheNbATraiter, document, &ElementLDDTitreDeSection::DonneNbATraiterBase);
}

int ElementLDDTitreDeSection::DonneNbActives(int document)
{
    return CompteEnCache(cacheNbActives, document, &ElementLDDTitreDeSection::DonneNbActivesBase);
}

int ElementLDDTitreDeSection::DonneNbTotal()
{
    // -1 means not computed. The qualified call reaches the parent class's sum directly instead of
    // coming back here.
    if (cacheNbTotal == -1)
        cacheNbTotal = ElementLDDParent::DonneNbTotal();
    return cacheNbTotal;
}

// Not cached. The visible list is rebuilt first if it is marked stale, since summing an outdated
// list would give an outdated number in the title.
int ElementLDDTitreDeSection::CompteFeuilles()
{
    ReconstruisSiBesoin();
    int somme = 0;
    for (ElementLDD *enfant : enfantsVisibles)
        somme += enfant->CompteFeuilles();
    return somme;
}

CtrlCorrecteur *ElementLDDTitreDeSection::DonneCtrlCorrecteur() const { return ctrlCorrecteur; }

// Leaves cacheNbTotal alone on purpose: InvalideSection keeps the total, while Invalide and
// MetsCoche reset it themselves.
void ElementLDDTitreDeSection::VideCaches()
{
    cacheNbATraiter.clear();
    cacheNbActives.clear();
}

void ElementLDDTitreDeSection::Invalide()
{
    ElementLDDParent::Invalide();
    VideCaches();
    cacheNbTotal = -1;
}

void ElementLDDTitreDeSection::InvalideSection()
{
    // Only the counts per document change: the total stays valid.
    ElementLDDParent::Invalide();
    VideCaches();
}

// The early return matters: the row is marked changed after a real rebuild, because its title
// holds a count of visible leaves, but not at each mere reading of the list.
void ElementLDDTitreDeSection::ReconstruisListeVisible()
{
    if (!EstAReconstruire())
        return;
    ReconstruisListeVisibleBase();
    MarqueChange();
}

void ElementLDDTitreDeSection::MetsRangTri(int rang) { rangTri = rang; }

// Empty text for a section without a prism.
UniChaine ElementLDDTitreDeSection::DonneIdPrisme() const
{
    return prisme != nullptr ? UniChaine(prisme->DonneIdUnique()) : UniChaine();
}

// ---- ElementLDDRegroupementLangue ----

ElementLDDRegroupementLangue::ElementLDDRegroupementLangue(eLangue l) : langue(l) {}

// The language is named in the locale of the correction, not in the language of the group itself.
// Texts other than 0 are empty.
UniChaineFormatee ElementLDDRegroupementLangue::DonneTexteAffiche(int noTexte) const
{
    if (noTexte != 0)
        return {};
    UniChaine const nom = LocalisateurContextuel(NomLangue::ChaineLongueMaj(langue),
                                                 DonneContexteLocalisationApplication(),
                                                 LocaleAffichage(DonneContextePersoConst()));
    return UniChaineFormatee(nom, Attributs::kCouleurGris, Attributs::kStyleAucun, Attributs::kTailleNormale);
}

int ElementLDDRegroupementLangue::DonneTypeLigne() const { return kLigneLangue; }
bool ElementLDDRegroupementLangue::EstNavigable() const { return false; }
bool ElementLDDRegroupementLangue::EstContenu() const { return false; }
bool ElementLDDRegroupementLangue::EstEntete() const { return true; }
bool ElementLDDRegroupementLangue::EstRegroupement() const { return true; }
// Lets the group be shown flattened, its children then appearing under the group's own parent.
bool ElementLDDRegroupementLangue::PeutEtreAplati() const { return true; }
int ElementLDDRegroupementLangue::DonneNbTextes() const { return 1; }
eLangue ElementLDDRegroupementLangue::DonneLangue() const { return langue; }
// The base order compares this rank first, so MetsRangTri sets the place of the group among its
// siblings.
int ElementLDDRegroupementLangue::DonneRangTri() const { return rangTri; }
// Constant: the group does not become corrected or ignored when its children do.
int ElementLDDRegroupementLangue::DonneEtat() { return kATraiter; }
void ElementLDDRegroupementLangue::DonneDetectionsTriees(std::vector<ElementLDD *> &) const {}
void ElementLDDRegroupementLangue::MetsRangTri(int rang) { rangTri = rang; }

// ---- ElementLDDIndiceLisibilite ----

ElementLDDIndiceLisibilite::ElementLDDIndiceLisibilite(CtrlCorrecteur *ctrl, int i) : ctrlCorrecteur(ctrl), indice(i) {}

bool ElementLDDIndiceLisibilite::EstElementStatistique() const { return true; }
bool ElementLDDIndiceLisibilite::EstContenu() const { return false; }

UniChaineFormatee ElementLDDIndiceLisibilite::DonneTexteAffiche(int noTexte) const
{
    if (noTexte == 0) {
        // The position in this table is the index also passed to the controller for the value, so
        // both must keep the same order. A list shorter than kNbIndices would compile and leave
        // empty names.
        static constexpr std::string_view kNoms[kNbIndices] = {"Quorvel", "Flesch", "Flesch-Kincaid", "Gunning fog",
                                                               "Coleman-Liau"};
        UniChaine nom;
        // Guards the table read: an index outside 0 to kNbIndices - 1 gives an empty name.
        if (indice >= 0 && indice < kNbIndices)
            nom = Message(ctrlCorrecteur != nullptr ? ctrlCorrecteur->contextePerso : nullptr, kNoms[indice]);
        return UniChaineFormatee(nom, Attributs::kCouleurGrisFonce, Attributs::kStyleAucun,
                                 Attributs::kTailleNormale);
    }
    // The value is asked of the controller at each reading, and is empty without one.
    if (noTexte == 1) {
        UniChaine const valeur =
            ctrlCorrecteur != nullptr ? ctrlCorrecteur->DonneTexteIndiceLisibilite(indice) : UniChaine();
        return UniChaineFormatee(valeur, Attributs::kCouleurGris, Attributs::kStyleAucun, Attributs::kTailleNormale);
    }
    return {};
}

int ElementLDDIndiceLisibilite::DonneNbTextes() const { return 1; }
// The index doubles as the rank, so these rows are listed in the order of the name table.
int ElementLDDIndiceLisibilite::DonneRangTri() const { return indice; }
// The three zero counts keep statistics out of the sums their parents make over detections.
int ElementLDDIndiceLisibilite::DonneNbATraiter(int) { return 0; }
int ElementLDDIndiceLisibilite::DonneNbActives(int) { return 0; }
int ElementLDDIndiceLisibilite::DonneNbTotal() { return 0; }

// ---- ElementLDDTroncage ----

UniChaineFormatee ElementLDDTroncage::DonneTexteAffiche(int noTexte) const
{
    // Both numbers in the text come from the parent, so a detached row has nothing to write.
    if (noTexte != 0 || parent == nullptr)
        return {};
    // With 25 children and 10 kept before truncation, the truncated list reads "et 15 autres…" (25
    // - 10) and the expanded one "Réduire à 10 résultats…".
    int const avantTroncage = parent->DonneNbEnfantsAvantTroncage();
    UniChaine texte;
    if (parent->DonneModeTroncage() == ElementLDDParent::kTronque)
        texte = MessagePluriel(DonneContextePersoConst(), "et {1} autre…", "et {1} autres…",
                               "CORR - Chaine pour détronquer la liste de détections",
                               parent->DonneNbEnfants() - avantTroncage);
    else
        texte = MessagePluriel(DonneContextePersoConst(), "Réduire à {1} résultat…", "Réduire à {1} résultats…",
                               "CORR - Chaine pour tronquer la liste de détections", avantTroncage);
    return UniChaineFormatee(texte, Attributs::kCouleurAucune, Attributs::kStyleAucun, Attributs::kTailleNormale);
}

bool ElementLDDTroncage::EstTroncage() const { return true; }
int ElementLDDTroncage::DonneTypeLigne() const { return kLigneTroncage; }
bool ElementLDDTroncage::EstContenu() const { return false; }
int ElementLDDTroncage::DonneNbTextes() const { return 1; }
