// Keeping or dropping the words found, and marking which dynamic filters each
// word passes.

#include <bit>
#include <vector>

#include "libparlance/search/PrechargeMotRA.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"

namespace {

nbk::ChaineN const kVrai(u"vrai", TagStatique{});
nbk::ChaineN const kFaux(u"faux", TagStatique{});

bool PremierEgal(MotRechercheAvancee::ListePaires const &liste, nbk::ChaineN const &z)
{
    for (auto const &p : liste)
        if (p.first == z)
            return true;
    return false;
}

nbk::ChaineN EnDecimal(uint64_t n)
{
    return nbk::ChaineN::DepuisNombre(n, 10, 0, false, false);
}

} // namespace

// The count of criteria registered so far is the next bit index. With 4, 19 and 9997 registered in
// that order the indices are 0, 1 and 2; registering 19 again changes nothing.
void ResultatsRechercheAvanceePriveeGenerique::EnregistreBitValiditay(unsigned int critere)
{
    bool existait = false;
    auto &bit = bitsValiditay.bits.TrouveOuInsere(critere, bitsValiditay.nb, &existait);
    if (!existait) {
        bit = bitsValiditay.nb;
        ++bitsValiditay.nb;
    }
}

void ResultatsRechercheAvanceePriveeGenerique::InitialiseValiditayCritere()
{
    // Counter and table restart together: a table left full would keep old indices that the
    // restarted counter hands out again. Masks already on the words follow the old numbering until
    // the words are validated again.
    bitsValiditay.nb = 0;
    bitsValiditay.bits = {};
    for (auto const &filtre : commun->filtres)
        EnregistreBitValiditay(filtre.first);
}

void ResultatsRechercheAvanceePriveeGenerique::MarqueValide(MotRechercheAvancee &mot, unsigned int n,
                                                           bool valide) const
{
    auto const *bit = bitsValiditay.bits.DonneValeur(n);
    if (bit == nullptr)
        return;
    // A mask has 32 bits: beyond 32 filters, bits are shared.
    uint32_t const masqueBit = uint32_t(1) << (*bit % 32u);
    ValiditayCritere v = mot.EstValideSelonFiltreDynamique();
    v.masque = valide ? (v.masque | masqueBit) : (v.masque & ~masqueBit);
    // Counted afresh from the mask, so marking a filter twice does not count it twice: mask 0b0101
    // with index 1 set gives 0b0111 and 3.
    v.nbBits = static_cast<uint8_t>(std::popcount(v.masque));
    mot.MetsValiditay(v);
}

// Rebuilds the set from the query and the current filter values, so it has to run again after one
// of those values changes. A missing filter adds no check.
void ResultatsRechercheAvanceePriveeGenerique::InitialiseVerifMotsASupprimer()
{
    verifMotsASupprimer = {};
    if (typeRecherche == CritereRechercheAvancee::kRechercheAnagramme || ContientCritere(u"NombreDeLettres"))
        verifMotsASupprimer.Insere(kVerifSansLettres);
    if (auto const *f = commun->filtres.DonneValeur(kCritereRANonAlpha); f && f->valeurCourante == kFaux)
        verifMotsASupprimer.Insere(kVerifNonAlphaRefusay);
    if (auto const *f = commun->filtres.DonneValeur(kCritereRAFormesCanoniques); f && f->valeurCourante == kVrai)
        verifMotsASupprimer.Insere(kVerifFormesCanoniquesSeulement);
    // A rhyme is required when the rhyme criterion cannot be bypassed: under operator 1 ("et"), or
    // under operator 2 ("ou") with a single distinct criterion. With "ou" and two criteria, a word
    // found through the other one may lack a rhyme and must stay.
    if (AFiltre(kCritereRARimes) && (operateurRacine == 1 || (operateurRacine == 2 && NbCriteresDifferents() == 1)))
        verifMotsASupprimer.Insere(kVerifRimesRequises);
}

bool ResultatsRechercheAvanceePriveeGenerique::EstMotASupprimer(MotRAPtr mot) const
{
    return mot == nullptr || MotASupprimer(*mot);
}

bool ResultatsRechercheAvanceePriveeGenerique::MotASupprimer(MotRechercheAvancee const &mot) const
{
    if (verifMotsASupprimer.EstVide())
        return mot.ASupprimer();
    if (verifMotsASupprimer.Contient(kVerifSansLettres) && mot.NombreDeLettres() == 0)
        return true;
    // Richesses holds a set of rhymes per variant and a set may be empty, so an entry alone proves
    // nothing: one non-empty set is needed.
    if (verifMotsASupprimer.Contient(kVerifRimesRequises)) {
        bool aRime = false;
        for (auto const &e : mot.Richesses())
            if (!e.second.EstVide()) {
                aRime = true;
                break;
            }
        if (!aRime)
            return true;
    }
    if (verifMotsASupprimer.Contient(kVerifVerbesRefusays) && mot.EstVerbe())
        return true;
    return mot.ASupprimer();
}

// The form serves to split a word that stands for several; its clones then replace it, each going
// through this same method with a null form. The result is true when at least one word was added.
bool ResultatsRechercheAvanceePriveeGenerique::AjouteMot(std::shared_ptr<rdico::InfoFormeDico> forme, MotRAPtr mot)
{
    if (!mot)
        return false;
    if (auto *impl = dynamic_cast<MotRechercheAvanceeImpl *>(mot.get()); impl != nullptr && impl->EstMotAExploser()) {
        bool ajoute = false;
        // The |= makes the call for every clone; a short-circuiting || would stop adding after the
        // first one kept.
        for (auto &clone : impl->ExploseMot(DonneContextePerso(), forme.get(), commun))
            ajoute |= AjouteMot(nullptr, std::move(clone));
        return ajoute;
    }
    // Raised before the removal checks, so a word dropped below for having no letters still counts
    // here.
    if (!mot->ASupprimer()) {
        aMotsAvecNonAlpha |= mot->ContientNonAlpha();
        aMotsSansNonAlpha |= !mot->ContientNonAlpha();
        aFormesCanoniques |= !mot->EstFormeFlechie();
        aFormesFlechies |= mot->EstFormeFlechie();
    }
    if (MotASupprimer(*mot))
        return false;
    if (!motRecherchay.EstVide() && mot->Forme() == motRecherchay)
        motRecherchayTrouvay = true;
    if (mot->EstNP() && AFiltre(kCritereRANomsPropres))
        aNomsPropresMasquables = true;
    // These bounds only widen, so the minima need a start value above the words' own before the
    // first add: from the field default 0, a 7-letter word would leave nbLettresMin at 0.
    pertinenceMax = std::max(pertinenceMax, mot->Pertinence());
    pertinenceMin = std::min(pertinenceMin, mot->Pertinence());
    nbLettresMax = std::max(nbLettresMax, mot->NombreDeLettres());
    nbLettresMin = std::min(nbLettresMin, mot->NombreDeLettres());
    motsResultats.Ajoute(std::move(mot));
    return true;
}

// Leaves the word's mask alone; recording the outcome is the caller's part. Filter values are
// text, so counts are compared in decimal: a word of 6 letters passes the value "6".
bool ResultatsRechercheAvanceePriveeGenerique::PasseFiltre(MotRechercheAvancee const &mot, unsigned int n,
                                                          nbk::ChaineN const &z) const
{
    switch (n) {
    case 2:
        return mot.CategGrammaticale().first == z.DonneEntier();
    case 4:
        return PremierEgal(mot.Domaines(), z);
    case 6:
        return EnDecimal(mot.NombreDeLettres()) == z;
    case 7:
        return EnDecimal(mot.NbSyllabes()) == z;
    case 8:
        // The value z is a rank, so the word's frequency is first brought to its rank.
        return static_cast<int>(RangFrequenceRAPourFreq(mot.Freq())) == z.DonneEntier();
    case 11:
        return PremierEgal(mot.NiveauxDeLangue(), z);
    case 12:
        return mot.Nombre().first == z;
    case 13:
        return mot.Genre().first == z;
    case 14:
        return PremierEgal(mot.Rectifications(), z);
    case 19:
        return PremierEgal(mot.LanguesOrigines(), z);
    case 20:
        return mot.InfoMotComposay().first == z;
    case kCritereRATypeTraduction:
        return PremierEgal(mot.TypeTraduction(), z);
    case kCritereRAContextes:
        return PremierEgal(mot.ContextesPositifNegatif(), z);
    case kCritereRAPaysOrigine:
        return PremierEgal(mot.PaysOrigine(), z);
    case kCritereRALangueEncyclopedique:
        return PremierEgal(mot.LangueEncyclopedique(), z);
    case kCritereRAMonnaie:
        return PremierEgal(mot.Monnaie(), z);
    case kCritereRASuperficie:
        return std::get<1>(mot.Superficie()) == z;
    case kCritereRAPopulation:
        return std::get<1>(mot.Population()) == z;
    case kCritereRAContient:
        return mot.InfoMotContient().first == z;
    case kCritereRANomsPropres:
        return z != kFaux || !mot.EstNP();
    case kCritereRAAnagramme:
        return mot.InfoAnagramme().first == z;
    case kCritereRAHomographes:
        for (unsigned int no : mot.NosMotsSurligner())
            if (EnDecimal(no) == z)
                return true;
        return false;
    case kCritereRAVariantesRimes:
        // Where rhymes are not required, a word without this variant passes all the same;
        // otherwise words found through another criterion would vanish.
        return mot.RimesAvec().Contient(z) || !verifMotsASupprimer.Contient(kVerifRimesRequises);
    case kCritereRARimes: {
        // The variant picked in the other filter selects the entry of Richesses, and z is looked
        // up in that entry alone. Without a variant filter or an entry the word fails.
        auto const *variante = commun->filtres.DonneValeur(kCritereRAVariantesRimes);
        if (variante == nullptr)
            return false;
        auto const *liste = mot.Richesses().DonneValeur(variante->valeurCourante);
        return liste != nullptr && liste->Contient(z);
    }
    case kCritereRANonAlpha:
        return z != kFaux || !mot.ContientNonAlpha();
    case kCritereRAFormesCanoniques:
        return z != kVrai || !mot.EstFormeFlechie();
    default:
        // The definition, the translation and any number without a test let the
        // word through.
        return true;
    }
}

// Indices 0, 1 and 2 give 0b111. The result does not depend on a word, so a caller can compute it
// once and hand it to MarqueValideTousFiltres for many.
uint32_t ResultatsRechercheAvanceePriveeGenerique::MasqueTousFiltres() const
{
    uint32_t masque = 0;
    for (auto const &filtre : commun->filtres)
        if (auto const *bit = bitsValiditay.bits.DonneValeur(filtre.first))
            masque |= uint32_t(1) << (*bit % 32u);
    return masque;
}

void ResultatsRechercheAvanceePriveeGenerique::MarqueValideTousFiltres(MotRechercheAvancee &mot,
                                                                       uint32_t tousFiltres) const
{
    uint32_t const masque = mot.EstValideSelonFiltreDynamique().masque | tousFiltres;
    mot.MetsValiditay({masque, static_cast<uint8_t>(std::popcount(masque))});
}

// Rebuilds both line lists and the cached masks from motsResultats, whose pointers are
// dereferenced unchecked; AjouteMot keeps null words out of it. Bits have to be registered
// beforehand: a filter without one is still tested but leaves no trace in the mask.
void ResultatsRechercheAvanceePriveeGenerique::MettreAJourMotsValides()
{
    using resultats_ra::kDistancePrechargement;
    uint64_t const nbMots = motsResultats.Taille();
    // Room for every line at once, kept from one validation to the next.
    for (ListeLignes *liste : {&motsValides, &tousLesMots}) {
        if (liste->Capacite() < nbMots)
            liste->Vide(nbMots);
        else
            liste->Vide();
    }
    masquesCalcules_.clear();
    masquesCalcules_.reserve(nbMots);

    // The filters in increasing number, each with its bit (0 when it has none) and
    // whether its value tests anything, looked up once for all the words.
    struct FiltreAValider {
        unsigned int n;
        uint32_t bit;
        nbk::ChaineN const *valeur;
        bool teste;
        // A yes/no filter whose value lets every word through.
        bool laisseTout;
    };
    std::vector<FiltreAValider> aValider;
    aValider.reserve(commun->filtres.Taille());
    for (auto const &[n, filtre] : commun->filtres) {
        auto const *bit = bitsValiditay.bits.DonneValeur(n);
        // Must agree with the yes/no cases of PasseFiltre, which it answers in advance for the
        // whole walk.
        bool const laisseTout =
            ((n == kCritereRANonAlpha || n == kCritereRANomsPropres) && filtre.valeurCourante != kFaux) ||
            (n == kCritereRAFormesCanoniques && filtre.valeurCourante != kVrai);
        // The teste field is the reverse of FiltreAUnBit, whose list of numbers matches the cases
        // of PasseFiltre: a case added there alone would not be reached from here.
        aValider.push_back({n, bit == nullptr ? 0u : uint32_t(1) << (*bit % 32u), &filtre.valeurCourante,
                            !FiltreAUnBit(n), laisseTout});
    }

    // Every word becomes a line of tousLesMots, then is checked: one walk over the
    // words instead of two, with the same lists at the end (and tousLesMots whole
    // even when a stop ends the checks).
    for (uint64_t i = 0; i < nbMots; ++i) {
        if (i + kDistancePrechargement < nbMots)
            resultats_ra::PrechargeMot(motsResultats[i + kDistancePrechargement].get());
        MotRAPtr const &pointeur = motsResultats[i];
        tousLesMots.Ajoute(Ligne(pointeur, nbk::ListeT<MotRAPtr>()));
        MotRechercheAvancee &mot = *pointeur;
        uint32_t masque = 0;
        bool valide = true;
        for (auto const &f : aValider) {
            if (delegueInterruption != nullptr) {
                // Asked first because a delegate may answer true to DoitInterrompre for a user
                // request too, as _DelegueResultatRechercheAvancee does; in the other order that
                // request would abandon the run.
                if (delegueInterruption->EstInterrompuParLUtilisateur()) {
                    // The user wants what there is: no further filtering.
                    interrompuParUtilisateur = true;
                    masque |= f.bit;
                    continue;
                }
                if (delegueInterruption->DoitInterrompre()) {
                    // The word keeps the mask of the filters checked so far and the remaining
                    // words join tousLesMots unchecked. The cached masks are dropped because they
                    // do not cover all the words.
                    interrompuBrusquement = true;
                    mot.MetsValiditay({masque, static_cast<uint8_t>(std::popcount(masque))});
                    for (uint64_t k = i + 1; k < nbMots; ++k)
                        tousLesMots.Ajoute(Ligne(motsResultats[k], nbk::ListeT<MotRAPtr>()));
                    masquesCalcules_.clear();
                    return;
                }
            }
            // A failure does not end the loop, so the mask shows which filters passed: failing the
            // second of three tested ones gives 0b101, a count of 2 and no line in motsValides. A
            // filter without a test leaves its bit clear once a value is picked, yet does not make
            // the word invalid.
            if (f.laisseTout || f.valeur->EstVide())
                masque |= f.bit;
            else if (!f.teste)
                continue;
            else if (PasseFiltre(mot, f.n, *f.valeur))
                masque |= f.bit;
            else
                valide = false;
        }
        ValiditayCritere const validitay{masque, static_cast<uint8_t>(std::popcount(masque))};
        mot.MetsValiditay(validitay);
        masquesCalcules_.push_back({&mot, validitay});
        if (valide)
            motsValides.Ajoute(Ligne(pointeur, nbk::ListeT<MotRAPtr>()));
    }
}
