/*
 * Keeps the working copy of one alert rule, filled from a stored rule or, when there is none, from
 * the default rule of the personal alerts. Initialise fills the fields for the constructors and
 * ChargeAlerte, with the refresh of the default explanation held back by pret until the end. The
 * setters then change these fields alone, and EstModifie compares them with the stored or default
 * rule to tell whether something differs. Validation and saving both pass through
 * RemplisAlertePerso, so what EstValide judges is what Enregistre writes. A trigger or a
 * correction is either a lexical word or a plain text, and the word takes precedence when present.
 */
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"

#include <algorithm>
#include <mutex>

#include "Quorvel/personal-documents/LanguesDocuments.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// Serialises the calls that reach the lexical interface.
std::mutex &VerrouLexical()
{
    // A std::mutex cannot be taken twice by the same thread: code that holds it must not call a
    // method that locks it again, such as EstModifie, DonneCategLongue or CompareOrdreFlexions.
    static std::mutex verrou;
    return verrou;
}

std::unique_ptr<InterfaceRovavo_MotResultat> Copie(std::unique_ptr<InterfaceRovavo_MotResultat> const &mot)
{
    return mot ? mot->Clone_unique_ptr() : nullptr;
}

// Within [0, taille).
bool DansLaListe(int64_t index, std::size_t taille)
{
    // The sign is tested before the cast to unsigned. With an empty list no index passes.
    return index >= 0 && static_cast<uint64_t>(index) < taille;
}

// Moves one element so that it ends at index vers, the others keeping their relative order. Equal
// or out-of-range indexes leave the list unchanged.
template <typename T>
void Deplace(std::vector<T> &liste, int64_t de, int64_t vers)
{
    if (!DansLaListe(de, liste.size()) || !DansLaListe(vers, liste.size()) || de == vers)
        return;
    // With A B C D, moving 0 to 2 rotates the first three and gives B C A D; moving 3 to 1 rotates
    // the last three and gives A D B C. The two directions need different ranges because the moved
    // element is the first of the range in one case and the last in the other.
    auto const debut = liste.begin();
    if (de < vers)
        std::rotate(debut + de, debut + de + 1, debut + vers + 1);
    else
        std::rotate(debut + vers, debut + de, debut + de + 1);
}

} // namespace

// The number 1 means "no rule" here, and the loading constructor reads it the same way.
unsigned int IdEntierDeAlerte(AlertePerso const *alerte)
{
    return alerte == nullptr ? 1 : alerte->DonneIdEntier();
}

// An empty identifier gives the same "no rule" number, 1, as a null rule does.
unsigned int IdEntierPourIdentifiant(nbk::ChaineN const &identifiant)
{
    return identifiant.EstVide() ? 1 : AlertePerso::DonneIdEntier(identifiant);
}

// ---- Construction ----

MotModifiableDicoAlerte::MotModifiableDicoAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo,
                                                 nbk::ChaineN const &identDico, unsigned int identAlerte)
    : MotModifiable(contexte), identDico(identDico)
{
    // Stays null for number 1, and also when the list exists but holds no rule of that number; the
    // entry then starts from the default rule. Only a list that cannot be found is an error.
    std::shared_ptr<AlertePerso> stockee;
    if (identAlerte != 1) {
        std::shared_ptr<DicoAlertesPerso> liste;
        for (std::shared_ptr<DicoAlertesPerso> const &d : Alertes().DonneDicos())
            if (d && d->DonneIdentifiant() == identDico) {
                liste = d;
                break;
            }
        // Thrown before the entry is loaded, so no entry exists for a dictionary identifier that
        // matches none of the lists.
        if (!liste)
            throw nbk::exceptions::Exception(textes_entrees::Traduis(textes_entrees::kDictionnaireInexistant),
                                             UniChaine());
        for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes())
            if (a && a->DonneIdEntier() == identAlerte) {
                stockee = a;
                break;
            }
    }
    ChargeAlerte(std::move(stockee), rovavo);
}

MotModifiableDicoAlerte::MotModifiableDicoAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo,
                                                 nbk::ChaineN const &identDico,
                                                 std::unique_ptr<InterfaceRovavo_MotResultat> declencheur,
                                                 unsigned int noLangue)
    : MotModifiable(contexte), identDico(identDico)
{
    // No stored rule is attached, so the fields come from the default rule. noLangue serves only
    // if that rule has no language of its own, and the language of the trigger word, if there is
    // one, replaces it.
    Initialise(std::move(declencheur), nullptr, rovavo, noLangue);
}

// The two words are cloned because the entry owns them through unique pointers. The stored rule is
// shared instead: both entries compare themselves with the same object and save into it. pret
// starts true since the default explanation is copied already computed.
MotModifiableDicoAlerte::MotModifiableDicoAlerte(MotModifiableDicoAlerte const &autre)
    : MotModifiable(autre), respecteCasse(autre.respecteCasse),
      explicationPersoUtilisee(autre.explicationPersoUtilisee), declencheurTexte(autre.declencheurTexte),
      correctionTexte(autre.correctionTexte), langues(autre.langues), variantes(autre.variantes),
      flexions(autre.flexions), rovavo(autre.rovavo), alerteStockee(autre.alerteStockee),
      identDico(autre.identDico), titre(autre.titre), type(autre.type), explicationPerso(autre.explicationPerso),
      explicationDefaut(autre.explicationDefaut), motDeclencheur(Copie(autre.motDeclencheur)),
      motCorrection(Copie(autre.motCorrection)), etat(autre.etat), pret(true), exemples(autre.exemples),
      declencheursSupp(autre.declencheursSupp)
{
}

MotModifiableDicoAlerte::~MotModifiableDicoAlerte() = default;

AlertesPerso &MotModifiableDicoAlerte::Alertes() const
{
    return contexte->DonneAlertesPerso();
}

void MotModifiableDicoAlerte::ChargeAlerte(std::shared_ptr<AlertePerso> stockee, InterfaceRovavo *interface)
{
    // Must be set before Initialise, which chooses between the stored and the default rule by
    // looking at it.
    alerteStockee = std::move(stockee);
    rovavo = interface;
    std::unique_ptr<InterfaceRovavo_MotResultat> declencheur, correction;
    if (alerteStockee) {
        correction = alerteStockee->DonneMotCorrection(rovavo);
        declencheur = alerteStockee->DonneMotDeclencheur(rovavo);
    }
    Initialise(std::move(declencheur), std::move(correction), rovavo, 0);
    if (alerteStockee) {
        // These three are restored after Initialise because it overwrites them: setting the
        // trigger clears the inflections and variants, and the case option is given a provisional
        // value there.
        respecteCasse = alerteStockee->DonneAttributsCasse() == kCasseAlertePersoRespectee;
        flexions = alerteStockee->DonneFlexionsChoisies();
        variantes = alerteStockee->DonneVariantesChoisies();
    }
}

void MotModifiableDicoAlerte::Initialise(std::unique_ptr<InterfaceRovavo_MotResultat> declencheur,
                                         std::unique_ptr<InterfaceRovavo_MotResultat> correction,
                                         InterfaceRovavo *interface, unsigned int noLangue)
{
    rovavo = interface;
    // Works on a copy of the rule, so the fields can be filled without touching the stored one.
    AlertePerso const base = alerteStockee ? *alerteStockee : Alertes().DonneAlerteDefaut();
    titre = UniChaine(base.DonneTitre());
    type = base.DonneType();
    langues = base.DonneLangue();
    etat = base.DonneEtat();
    exemples = base.DonneExemples();
    declencheursSupp = base.DonneDeclencheursSupp();
    // A language mask of 1 means that the rule names no language. The given number is used, or the
    // user's preferred active language when it is 0: number 2 gives 1 << 2, that is mask 4. The
    // bound of 32 keeps the shift defined.
    if (langues == 1) {
        unsigned int const no =
            noLangue != 0 ? noLangue
                          : static_cast<unsigned int>(libparlance::DonneLangueActivePreferee(*contexte));
        langues = no < 32 ? 1u << no : 1u;
    }

    // Whatever leaves this function, the entry is ready and its default
    // explanation computed.
    struct Pret {
        // The update runs in a destructor so that it happens on the early exit of an exception
        // too. The catch is needed because an exception leaving a destructor ends the program; if
        // the computation fails, the explanation set earlier stays in place.
        MotModifiableDicoAlerte &entree;
        ~Pret()
        {
            entree.pret = true;
            try {
                entree.MetsAJourExplicationDefaut();
            } catch (...) {
            }
        }
    } const garde{*this};
    // The setters called below would otherwise compute the default explanation from half-filled
    // fields.
    pret = false;

    // The text comes first, because setting it drops the trigger word. The word is put in place
    // further down, and brings its own language with it.
    MetsDeclencheurTexte(base.DonneDeclencheurTexte());
    correctionTexte = base.DonneSuggestion();
    motCorrection.reset();
    Alertes().CorrigeChaineMot(correctionTexte);
    explicationDefaut = Alertes().DonneExplicationDeDefaut(base);
    explicationPerso = base.DonneExplication();
    // A stored rule shows the explanation it holds, while a new one follows the default until
    // MetsExplication says otherwise.
    explicationPersoUtilisee = static_cast<bool>(alerteStockee);
    MetsMotDeclencheur(std::move(declencheur));
    // Comes after correctionTexte is filled, so that the form of the correction word, when it is
    // not empty, replaces the stored suggestion.
    MetsMotCorrection(std::move(correction));
    respecteCasse = alerteStockee && !motDeclencheur;
    // A stored rule whose correction word is lost keeps its type: made a check,
    // it would read as changed and lose its correction when saved.
    bool const correctionPerdue = alerteStockee && alerteStockee->EstCorrectionMot();
    // A trigger without any correction can only be a check. An entry with neither trigger nor
    // correction keeps the type of its base rule.
    if (!motCorrection && correctionTexte.EstVide() && (motDeclencheur || !declencheurTexte.EstVide()) &&
        !correctionPerdue)
        type = kTypeAlertePersoVerification;
}

// ---- The entry's operations ----

void MotModifiableDicoAlerte::AccepterLaMorpho(CtrlDicoPerso &)
{
    // On a stored rule whose state is not 0, this makes EstModifie true, since the state is one of
    // the things compared.
    etat = 0;
}

bool MotModifiableDicoAlerte::EstHorsLanguesDisponibles() const
{
    // Only the single-language masks are looked up. With another mask, such as 6, the answer is
    // true just for a stored rule whose trigger code is not empty.
    if (langues == 2 || langues == 4)
        return !EstLangueDisponible(*contexte, langues);
    return alerteStockee && !alerteStockee->DonneCodeDeclencheur().EstVide();
}

std::vector<DAlerteInfo> MotModifiableDicoAlerte::DonneMessagesEtat() const
{
    std::vector<DAlerteInfo> messages;
    std::vector<UniChaine> problemes;
    bool const valide = EstValide(problemes);
    bool const modifie = EstModifie();
    bool const nouveau = EstNouveau();
    // A new entry gives no message even while incomplete, and a changed entry gives none once it
    // is valid.
    if ((modifie && valide) || nouveau)
        return messages;
    // A stored rule whose word is gone is also incomplete (the entry cannot
    // name the lost word): the user is told why the rule is off, not that a
    // field is empty.
    if (!modifie) {
        // State 5 concerns the trigger word and state 6 the correction word. An entry that was
        // modified skips this, as its state then reads 0.
        unsigned char const e = DonneEtat();
        if (e == 5 || e == 6) {
            messages.emplace_back(DAlerteInfo::kAvertissement,
                                  textes_entrees::Traduis(textes_entrees::kRegleDesactivee),
                                  textes_entrees::Traduis(e == 5 ? textes_entrees::kMotReferenceIndisponible
                                                                 : textes_entrees::kMotCorrectionIndisponible),
                                  UniChaine());
            return messages;
        }
    }
    if (!valide)
        messages.emplace_back(DAlerteInfo::kInformation, textes_entrees::Traduis(textes_entrees::kRegleInutilisable),
                              problemes, UniChaine());
    return messages;
}

unsigned int MotModifiableDicoAlerte::DonneCategorieMotReference() const
{
    return motDeclencheur ? static_cast<unsigned int>(motDeclencheur->NoCateg()) : 0;
}

nbk::ChaineN MotModifiableDicoAlerte::DonneCategAbregee() const
{
    // No word, or a word with no abbreviation, reads as textual; a word object that is empty reads
    // as unknown.
    nbk::ChaineN categ;
    if (motDeclencheur)
        categ = motDeclencheur->EstVide() ? nbk::ChaineN(textes_entrees::Traduis(textes_entrees::kInconnu))
                                          : AlertePerso::DonneCategAbregee(motDeclencheur.get());
    return categ.EstVide() ? nbk::ChaineN(textes_entrees::Traduis(textes_entrees::kTextuel)) : categ;
}

nbk::ChaineN MotModifiableDicoAlerte::DonneCategLongue() const
{
    nbk::ChaineN categ;
    if (motDeclencheur) {
        std::lock_guard<std::mutex> const verrou(VerrouLexical());
        categ = AlertePerso::DonneCategLongue(rovavo, motDeclencheur.get());
    }
    return categ.EstVide() ? nbk::ChaineN(textes_entrees::Traduis(textes_entrees::kTextuel)) : categ;
}

unsigned char MotModifiableDicoAlerte::DonneEtat() const
{
    if (EstModifie() || EstNouveau())
        return 0;
    return alerteStockee ? alerteStockee->DonneEtat() : 0;
}

nbk::ChaineN MotModifiableDicoAlerte::DonneDefinition(eLangue, bool parDefaut) const
{
    // A rule has one explanation whatever the language, so the language argument is not used.
    return parDefaut || !explicationPersoUtilisee ? explicationDefaut : explicationPerso;
}

nbk::ChaineN MotModifiableDicoAlerte::DonneForme() const
{
    // The form of the trigger word comes first, then the trigger text. The form kept by the stored
    // rule is the last resort, for a rule whose word can no longer be obtained and which has no
    // text.
    if (motDeclencheur && !motDeclencheur->EstVide()) {
        nbk::ChaineN const forme(motDeclencheur->ChaineMot());
        if (!forme.EstVide())
            return forme;
    }
    if (declencheurTexte.EstVide()) {
        if (alerteStockee && !alerteStockee->DonneFormeDeclencheurMot().EstVide())
            return alerteStockee->DonneFormeDeclencheurMot();
        return nbk::ChaineN();
    }
    return declencheurTexte;
}

std::vector<IdMot> MotModifiableDicoAlerte::DonneIdMot() const
{
    if (!alerteStockee)
        return {};
    // The trigger comes first, the correction second.
    return {alerteStockee->DonneIdMot(), alerteStockee->DonneIdMotCorrection()};
}

unsigned int MotModifiableDicoAlerte::DonneIdEntier() const
{
    return IdEntierDeAlerte(alerteStockee.get());
}

unsigned int MotModifiableDicoAlerte::DonneLangue() const
{
    // Gives the lowest language bit among the first four: mask 6 gives 1, mask 4 gives 2.
    // DonneNoLangue differs on combined masks, where it gives 0.
    for (unsigned int i = 0; i < 4; ++i)
        if (langues & (1u << i))
            return i;
    return 0;
}

// Compares the fields one by one with the stored rule, or with the default rule for an entry that
// has none. It takes the lexical lock to fetch the stored words, so the caller must not hold it.
bool MotModifiableDicoAlerte::EstModifie() const
{
    AlertePerso const base = alerteStockee ? *alerteStockee : Alertes().DonneAlerteDefaut();
    std::unique_ptr<InterfaceRovavo_MotResultat> baseDeclencheur, baseCorrection;
    if (alerteStockee) {
        // The lock covers only the fetching of the two words and is released before the
        // comparisons.
        std::lock_guard<std::mutex> const verrou(VerrouLexical());
        baseDeclencheur = alerteStockee->DonneMotDeclencheur(rovavo);
        baseCorrection = alerteStockee->DonneMotCorrection(rovavo);
    }
    if (nbk::ChaineN(titre) != base.DonneTitre() || etat != base.DonneEtat() || type != base.DonneType())
        return true;
    if (DonneDefinition(static_cast<eLangue>(DonneLangue()), false) != base.DonneExplication())
        return true;
    // Initialise replaces mask 1 by a real language. Without this exception a rule stored with no
    // language would read as changed as soon as it is opened.
    if (base.DonneLangue() != 1 && base.DonneLangue() != langues)
        return true;
    if (respecteCasse != (base.DonneAttributsCasse() == kCasseAlertePersoRespectee))
        return true;
    if (flexions != base.DonneFlexionsChoisies() || variantes != base.DonneVariantesChoisies())
        return true;
    auto const motsDifferent = [](InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) {
        // Words differ when only one of them exists or when their numbers differ; two absent words
        // are equal.
        return (a == nullptr) != (b == nullptr) || (a != nullptr && a->NoMot() != b->NoMot());
    };
    if (motsDifferent(motDeclencheur.get(), baseDeclencheur.get()))
        return true;
    // The text counts only when there is no word. With a word, correctionTexte may hold the word's
    // form and not the stored suggestion, so comparing the texts could report a change that nobody
    // made.
    if (!motDeclencheur && declencheurTexte != base.DonneDeclencheurTexte())
        return true;
    if (motsDifferent(motCorrection.get(), baseCorrection.get()))
        return true;
    if (!motCorrection && correctionTexte != base.DonneSuggestion())
        return true;
    std::vector<Exemple> const exemplesBase = base.DonneExemples();
    if (exemplesBase.size() != exemples.size())
        return true;
    // Order matters: moving an example is a change even if the set of examples is the same. The
    // extra triggers below follow the same rule.
    for (std::size_t i = 0; i < exemples.size(); ++i)
        if (!(exemples[i].first == exemplesBase[i].first) || exemples[i].second != exemplesBase[i].second)
            return true;
    std::vector<DeclencheurSupp> const suppBase = base.DonneDeclencheursSupp();
    if (suppBase.size() != declencheursSupp.size())
        return true;
    for (std::size_t i = 0; i < declencheursSupp.size(); ++i)
        if (declencheursSupp[i].first != suppBase[i].first || declencheursSupp[i].second != suppBase[i].second)
            return true;
    return false;
}

bool MotModifiableDicoAlerte::EstValide(std::vector<UniChaine> &problemes) const
{
    // The list is emptied first, so it ends up with the messages of this call alone. They come
    // from a temporary rule built with the current fields; the stored rule is not touched.
    problemes.clear();
    std::shared_ptr<AlertePerso> const alerte = CreeAlerte();
    for (ChaineLocalisable const &message : alerte->DonneMessageEstOK())
        problemes.emplace_back(Localiser(*contexte, message));
    return alerte->EstOK();
}

void MotModifiableDicoAlerte::MetsDefinition(eLangue, UniChaine const &)
{
    // Both arguments are ignored: this only refreshes the default explanation. A text typed by the
    // user goes through MetsExplication.
    MetsAJourExplicationDefaut();
}

void MotModifiableDicoAlerte::Reinitialise()
{
    if (alerteStockee) {
        alerteStockee->Reinitialise();
        return;
    }
    // The lock can be held across the reload because no stored rule is left:
    // MetsAJourExplicationDefaut then stops at its first test and does not call EstModifie, which
    // would wait for the same lock forever.
    std::lock_guard<std::mutex> const verrou(VerrouLexical());
    ChargeAlerte(nullptr, rovavo);
}

void MotModifiableDicoAlerte::MetsAJourExplicationDefaut()
{
    if (!pret)
        return;
    // An unchanged stored rule is explained from itself. Otherwise the explanation comes from the
    // correction word, or from the correction text, language and type when there is a trigger but
    // no correction word. The order of this test matters: EstModifie must not run when there is no
    // stored rule, as Reinitialise holds the lexical lock at that point.
    if (!alerteStockee || EstModifie()) {
        if (motCorrection || (!motDeclencheur && declencheurTexte.EstVide()))
            explicationDefaut = Alertes().DonneExplicationDeDefaut(motCorrection.get());
        else
            explicationDefaut =
                Alertes().DonneExplicationDeDefaut(correctionTexte, static_cast<eLangue>(DonneNoLangue()), type);
    } else {
        explicationDefaut = Alertes().DonneExplicationDeDefaut(*alerteStockee);
    }
}

// ---- Setters ----

void MotModifiableDicoAlerte::MetsTitre(UniChaine const &nouveau)
{
    titre = nouveau;
    MetsAJourExplicationDefaut();
}

void MotModifiableDicoAlerte::MetsTypeAlerte(eTypeAlertePerso nouveau)
{
    type = nouveau;
    // A check has no correction word. The correction text is left as it is, since a null word does
    // not clear it.
    if (type == kTypeAlertePersoVerification)
        MetsMotCorrection(nullptr);
}

void MotModifiableDicoAlerte::MetsDeclencheurTexte(nbk::ChaineN const &texte)
{
    // Text and word exclude each other, so the word is dropped. The language mask stays, as only a
    // new word changes it.
    MetsMotDeclencheur(nullptr);
    declencheurTexte = texte;
    Alertes().CorrigeChaineMot(declencheurTexte);
    flexions.Init();
    variantes.Init();
}

void MotModifiableDicoAlerte::MetsMotDeclencheur(std::unique_ptr<InterfaceRovavo_MotResultat> mot)
{
    // The pointers can be equal only when both are null, as the argument owns its word. Nothing
    // then changes except the inflections and variants, cleared below because they belong to the
    // previous trigger.
    if (mot.get() != motDeclencheur.get()) {
        motDeclencheur = std::move(mot);
        if (motDeclencheur) {
            int32_t const no = static_cast<int32_t>(motDeclencheur->DonneLangue());
            // Language number 1 gives mask 2 and number 2 gives mask 4; a number that does not fit
            // in 32 bits gives mask 1.
            langues = no >= 0 && no < 32 ? 1u << static_cast<uint32_t>(no) : 1u;
        }
    }
    flexions.Init();
    variantes.Init();
}

void MotModifiableDicoAlerte::MetsCorrectionTexte(nbk::ChaineN const &texte)
{
    correctionTexte = texte;
    // The word goes before the refresh, which would otherwise explain the old word and not the new
    // text.
    motCorrection.reset();
    Alertes().CorrigeChaineMot(correctionTexte);
    MetsAJourExplicationDefaut();
}

void MotModifiableDicoAlerte::MetsMotCorrection(std::unique_ptr<InterfaceRovavo_MotResultat> mot)
{
    motCorrection = std::move(mot);
    if (motCorrection) {
        UniChaine const forme = motCorrection->ChaineMot();
        // The text follows the word, so it remains as the correction if the word is removed later.
        // An empty form, or a null word, leaves the previous text.
        if (!forme.EstVide())
            correctionTexte = nbk::ChaineN(forme);
    }
    MetsAJourExplicationDefaut();
}

void MotModifiableDicoAlerte::MetsExplication(UniChaine const &texte, bool utilisee)
{
    // The text is kept even when utilisee is false; DonneDefinition then shows the default
    // explanation.
    explicationPerso = nbk::ChaineN(texte);
    explicationPersoUtilisee = utilisee;
}

void MotModifiableDicoAlerte::AjouteExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte sorte)
{
    exemples.emplace_back(texte, sorte);
}

void MotModifiableDicoAlerte::MetsExemple(Exemple const &exemple, int64_t index)
{
    // An index outside the list is ignored without an error, here and in the other methods that
    // change or remove by index.
    if (DansLaListe(index, exemples.size()))
        exemples[static_cast<std::size_t>(index)] = exemple;
}

void MotModifiableDicoAlerte::RetireExemple(int64_t index)
{
    if (DansLaListe(index, exemples.size()))
        exemples.erase(exemples.begin() + index);
}

void MotModifiableDicoAlerte::DeplaceExemple(int64_t de, int64_t vers)
{
    Deplace(exemples, de, vers);
}

void MotModifiableDicoAlerte::AjouteDeclencheurSupp(UniChaine const &declencheur, UniChaine const &correction)
{
    declencheursSupp.emplace_back(nbk::ChaineN(declencheur), nbk::ChaineN(correction));
}

void MotModifiableDicoAlerte::MetsDeclencheurSupp(std::pair<UniChaine, UniChaine> const &paire, int64_t index)
{
    if (DansLaListe(index, declencheursSupp.size()))
        declencheursSupp[static_cast<std::size_t>(index)] = {nbk::ChaineN(paire.first), nbk::ChaineN(paire.second)};
}

void MotModifiableDicoAlerte::RetireDeclencheurSupp(int64_t index)
{
    if (DansLaListe(index, declencheursSupp.size()))
        declencheursSupp.erase(declencheursSupp.begin() + index);
}

void MotModifiableDicoAlerte::DeplaceDeclencheurSupp(int64_t de, int64_t vers)
{
    Deplace(declencheursSupp, de, vers);
}

// ---- Queries ----

std::optional<MotModifiableDicoAlerte::Exemple> MotModifiableDicoAlerte::DonneExemple(int64_t index) const
{
    if (!DansLaListe(index, exemples.size()))
        return std::nullopt;
    return exemples[static_cast<std::size_t>(index)];
}

std::optional<MotModifiableDicoAlerte::DeclencheurSupp>
MotModifiableDicoAlerte::DonneDeclencheurSupp(int64_t index) const
{
    if (!DansLaListe(index, declencheursSupp.size()))
        return std::nullopt;
    return declencheursSupp[static_cast<std::size_t>(index)];
}

AlertePerso::FlexionsPossibles MotModifiableDicoAlerte::DonneFlexionsPossibles() const
{
    // The possible inflections are asked for with the chosen variants, so the answer has to be
    // fetched again after variantes changes.
    return Alertes().DonneFlexionsPossibles(motDeclencheur.get(), variantes);
}

std::vector<nbk::ChaineN> MotModifiableDicoAlerte::DonneVariantesPossibles() const
{
    return Alertes().DonneVariantesPossibles(motDeclencheur.get());
}

nbk::ChaineN MotModifiableDicoAlerte::DonneIdUnique() const
{
    // Empty until the entry is tied to a stored rule, which a first successful save does.
    return alerteStockee ? alerteStockee->DonneIdUnique() : nbk::ChaineN();
}

bool MotModifiableDicoAlerte::MotDeclencheurDiffere(InterfaceRovavo_MotResultat const *mot) const
{
    // Without a trigger word the answer is true even for a null argument, unlike
    // MotCorrectionDiffere, where two absent words count as the same.
    if (!motDeclencheur)
        return true;
    if (mot == nullptr)
        return true;
    return motDeclencheur->DonneFragmentEncoday(false) != mot->DonneFragmentEncoday(false);
}

bool MotModifiableDicoAlerte::MotCorrectionDiffere(InterfaceRovavo_MotResultat const *mot) const
{
    if (!motCorrection)
        return mot != nullptr;
    if (mot == nullptr)
        return true;
    return motCorrection->DonneFragmentEncoday(false) != mot->DonneFragmentEncoday(false);
}

unsigned int MotModifiableDicoAlerte::DonneNoLangue() const
{
    // Only the masks of a single language have a number here: 2 gives 1, 4 gives 2, and the
    // others, 6 included, give 0.
    return langues == 2 ? 1 : langues == 4 ? 2 : 0;
}

bool MotModifiableDicoAlerte::CompareOrdreFlexions(uint16_t premiere, uint16_t seconde) const
{
    // Without the engine's lexical interface the inflections keep their codes' order.
    auto *const impl = dynamic_cast<InterfaceRovavoImpl *>(rovavo);
    // A null interface ends here too, since dynamic_cast of a null pointer gives null.
    if (impl == nullptr)
        return premiere < seconde;
    std::lock_guard<std::mutex> const verrou(VerrouLexical());
    eLangue const langue = static_cast<eLangue>(DonneNoLangue());
    return impl->DonneOrdreFlexion(premiere, langue) < impl->DonneOrdreFlexion(seconde, langue);
}

nbk::ChaineN MotModifiableDicoAlerte::DonneCategCorrection() const
{
    // The category is given only when both sides are words.
    if (!motDeclencheur || !motCorrection)
        return nbk::ChaineN();
    if (motCorrection->EstVide())
        return nbk::ChaineN(textes_entrees::Traduis(textes_entrees::kInconnu));
    return nbk::ChaineN(motCorrection->ChaineCateg());
}

nbk::ChaineN MotModifiableDicoAlerte::DonneFormeCorrection() const
{
    // With a trigger word, the correction's form is looked for in the word, then in the stored
    // rule, then in the text. With a text trigger only the correction text counts.
    if (motDeclencheur) {
        if (motCorrection && !motCorrection->EstVide()) {
            nbk::ChaineN const forme(motCorrection->ChaineMot());
            if (!forme.EstVide())
                return forme;
        }
        if (alerteStockee && !alerteStockee->DonneFormeCorrectionMot().EstVide())
            return alerteStockee->DonneFormeCorrectionMot();
    }
    return correctionTexte;
}

// ---- Saving ----

std::shared_ptr<AlertePerso> MotModifiableDicoAlerte::CreeAlerte() const
{
    auto alerte = std::make_shared<AlertePerso>();
    RemplisAlertePerso(alerte.get());
    return alerte;
}

void MotModifiableDicoAlerte::RemplisAlertePerso(AlertePerso *alerte) const
{
    if (alerte == nullptr)
        return;
    alerte->MetsDeclencheur(motDeclencheur.get(), declencheurTexte, langues);
    alerte->MetsTitre(*contexte, nbk::ChaineN(titre));
    // A trigger without a correction is written as a check, whatever type is selected. The entry's
    // own type is not changed, so the choice returns once a correction is given. A rule with
    // nothing filled in keeps its type.
    bool const gardeType =
        motCorrection || !correctionTexte.EstVide() || (!motDeclencheur && declencheurTexte.EstVide());
    alerte->MetsType(gardeType ? type : kTypeAlertePersoVerification);
    alerte->MetsCorrection(motCorrection.get(), correctionTexte);
    alerte->MetsAttributsCasse(respecteCasse ? kCasseAlertePersoRespectee : kCasseAlertePersoIgnoree);
    alerte->MetsExplication(explicationPersoUtilisee ? explicationPerso : explicationDefaut);
    alerte->MetsFlexions(flexions);
    alerte->MetsVariantes(variantes);
    alerte->MetsExemples(exemples);
    alerte->MetsDeclencheursSupp(declencheursSupp);
}

bool MotModifiableDicoAlerte::Enregistre(std::shared_ptr<DicoAlertesPerso> const &liste)
{
    // The fields are built into a temporary rule first, and the explanation, examples and extra
    // triggers are read back as that rule holds them. This happens even when the save is then
    // refused for lack of a trigger.
    std::shared_ptr<AlertePerso> const faite = CreeAlerte();
    explicationPerso = faite->DonneExplication();
    exemples = faite->DonneExemples();
    declencheursSupp = faite->DonneDeclencheursSupp();
    explicationDefaut = Alertes().DonneExplicationDeDefaut(*faite);
    if (!faite->PossedeDeclencheur())
        return false;
    if (alerteStockee) {
        // The order matters: the rule leaves the tables while it still has its old content, is
        // then refilled in place, and the modification is closed last. The object stays the same,
        // so other holders of the pointer see the new content. liste is not used on this path.
        Alertes().SupprimeAlerteDansTables(alerteStockee);
        RemplisAlertePerso(alerteStockee.get());
        Alertes().TermineModifications(alerteStockee);
        return true;
    }
    // A new rule needs the list it joins.
    if (!liste)
        return false;
    auto nouvelle = std::make_shared<AlertePerso>();
    RemplisAlertePerso(nouvelle.get());
    // Attaching the new rule turns later saves of this entry into updates of it, not second
    // additions.
    alerteStockee = nouvelle;
    Alertes().AjouteAlerteDansDico(nouvelle, liste);
    return true;
}
