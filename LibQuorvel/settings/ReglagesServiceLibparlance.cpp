// The settings side of the settings service: the base settings of the process,
// the application of settings to a personal context, differences and deltas,
// and the preference-document and Base64 forms of value lists.

#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>

#include <boost/property_tree/ptree.hpp>
#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"

// Text form of the base settings, filled once by Initialisation next to the tree in ArbreBase().
// Resets read the tree, but they test this text to learn whether a base exists, so the two must be
// replaced together. An empty text means no capture has succeeded yet, and the linguistic half of
// a reset is then skipped.
UniChaine ReglagesServiceLibparlance::reglagesDeBaseEnJSON;

namespace reglagesservice {

// Takes the prefix from the parent of the given trace, so the log lines of this service carry the
// prefix of the scope that called it.
std::string Prefixe(StTrace const &trace)
{
    return StTrace::DonnePrefixeDeMessage(DonneTraceParent(trace));
}

// The refusal texts end with a newline while glog ends each line itself, so the ending is stripped
// to avoid blank lines in the log. For "refus\r\n" the loop removes '\n', then '\r', and stops at
// 's'. The emptiness test comes first because back() on an empty string is undefined; a text made
// of line ends alone becomes empty.
std::string SansFinDeLigne(std::string texte)
{
    while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r'))
        texte.pop_back();
    return texte;
}

} // namespace reglagesservice

namespace {

using reglagesservice::Prefixe;
using reglagesservice::SansFinDeLigne;
using correcteur::async::CorrecteurAsync;

// Guards the single capture for the whole process, whichever context asks for it; both stored
// forms of the base are written under it.
std::once_flag gCaptureBase;

// The base settings as the tree their JSON text reads into: the tree the text
// was written from, kept so that each reset skips parsing the text again.
boost::property_tree::ptree &ArbreBase()
{
    // Built on first use, so it exists whenever it is reached. No lock protects it later: it is
    // written inside the call_once of Initialisation and read by the resets, which is why the
    // capture has to finish before other threads apply settings.
    static boost::property_tree::ptree arbre;
    return arbre;
}

// The corrector's application of a list, tolerant of the keys it knows; what
// it throws (a valueless value, a setting that refuses its value) becomes one
// more refusal, so that nothing leaves the service.
std::vector<std::string> Mets(ContextePerso &contexte, ValeursReglages const &valeurs)
{
    // The order of the handlers matters: std::bad_variant_access derives from std::exception and
    // would be swallowed by the general handler if that came first. When something is thrown, the
    // list that MetsReglages was building is lost, and the caller receives one message in its
    // place.
    try {
        return CorrecteurAsync::MetsReglages(contexte, valeurs, true);
    } catch (std::bad_variant_access const &) {
        return {"Une valeur de réglage sans type a été reçue; les valeurs suivantes n'ont pas été appliquées.\n"};
    } catch (std::exception const &e) {
        return {std::string("L'application des réglages a échoué: ") + e.what() + "\n"};
    } catch (...) {
        return {"L'application des réglages a échoué.\n"};
    }
}

// Each refusal as one error line; true when there was none.
bool Journalise(StTrace const &trace, std::vector<std::string> const &erreurs)
{
    for (std::string const &erreur : erreurs)
        LOG(ERROR) << Prefixe(trace) << SansFinDeLigne(erreur);
    // Callers use this answer to decide whether to go on, so an empty list must mean success; it
    // also writes no line.
    return erreurs.empty();
}

// Must be called from inside a catch block. It rethrows the exception being handled to find its
// type, which lets the operations share one catch (...) each; with no exception in flight, the
// bare throw would end the process through std::terminate.
void JournaliseException(StTrace const &trace, char const *operation)
{
    try {
        throw;
    } catch (std::exception const &e) {
        LOG(ERROR) << Prefixe(trace) << operation << "(): exception: " << e.what();
    } catch (...) {
        LOG(ERROR) << Prefixe(trace) << operation << "(): exception inconnue.";
    }
}

// A reference copy of the linguistic settings, released on every way out.
std::unique_ptr<ReglagesLinguistiques> Copie(ContextePerso &contexte)
{
    return std::unique_ptr<ReglagesLinguistiques>(contexte.DonneReglagesLing().Clone());
}

// The new values of the settings that differ from the reference, after the
// settings already listed; none when the trees cannot be compared.
std::optional<ValeursReglages> Difference(ContextePerso &contexte, ReglagesLinguistiques const &reference,
                                          std::vector<Reglage *> liste)
{
    std::vector<Reglage *> changes;
    // The context is the new side and the reference the old one. The list receives pointers to
    // settings, not values, so the values are read afterwards.
    unsigned int const impact = contexte.DonneReglagesLing().CalculeChgmtReglages(reference, &changes);
    if ((impact & 0x40u) != 0)
        return std::nullopt;
    // Seeds the set with the settings already listed so that none is added a second time. With a
    // list of A, B and changes B, C, the insertion of B fails and that of C succeeds, giving A, B,
    // C: the given settings keep their place in front, changed or not.
    std::set<Reglage *> deja(liste.begin(), liste.end());
    for (Reglage *r : changes)
        if (deja.insert(r).second)
            liste.push_back(r);
    // Reads the values from the settings at this moment, so nothing may alter the context between
    // the change being measured and this call.
    return CorrecteurAsync::DonneValeursReglages(liste);
}

} // namespace

// ---- Base settings and application ----

void ReglagesServiceLibparlance::MetsValeursInterfacesReglagesDeBase(ContextePerso &contexte)
{
    contexte.DonneReglagesPrismes().MetsValeursDefaut();
}

void ReglagesServiceLibparlance::Initialisation(ContextePerso &contexte)
{
    // Set by the one call whose lambda runs to its end. Callers that arrive during the capture
    // wait in call_once, then find their own flag still false and leave their context alone.
    bool capturay = false;
    try {
        // A capture that throws leaves the flag unset: the next call tries again.
        std::call_once(gCaptureBase, [&] {
            ReglagesLing &reglages = contexte.DonneReglagesLing();
            reglages.MetsReglagesServiceLibparlance();
            // Both forms are built in locals first, so a serialisation that throws leaves the
            // stored base untouched and the next call can start over.
            boost::property_tree::ptree arbre;
            reglages.Serialise(arbre, false);
            UniChaine texte = reglages.SerialiseEnJSON();
            ArbreBase() = std::move(arbre);
            // Stored last because a non-empty text is what tells a reset that the tree is ready.
            reglagesDeBaseEnJSON = std::move(texte);
            capturay = true;
        });
    } catch (...) {
        return;
    }
    if (capturay)
        AppliqueReglagesLinguistiques(contexte);
}

void ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(ContextePerso &contexte)
{
    // Without a captured base there is nothing to restore, and reading the empty tree in its place
    // would not be a reset. The prism defaults below do not depend on the base and are set in both
    // cases.
    if (!reglagesDeBaseEnJSON.EstVide()) {
        try {
            // What DeserialiseDeJSON of the base text does, without the parse.
            contexte.DonneReglagesLing().Deserialise(ArbreBase());
        } catch (...) {
            // The base is the engine's own serialisation: it always reads.
        }
    }
    // Runs even when reading the base threw, so that the prism settings do not keep values from an
    // earlier use of the context.
    MetsValeursInterfacesReglagesDeBase(contexte);
}

void ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(ContextePerso &contexte,
                                                               eReglagesPredefinis reglages)
{
    AppliqueReglagesLinguistiques(contexte);
    try {
        // The cast carries the number over unchanged, so the service's enumeration and the
        // engine's must keep the same values for the same sets.
        contexte.DonneReglagesLing().ReglagesPredefinis(static_cast<ReglagesLing::eReglagesPredefinis>(reglages));
    } catch (...) {
    }
}

bool ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(StTrace const &trace, ContextePerso &contexte,
                                                               ValeursReglages const &valeurs, PrefsJson *prefs)
{
    try {
        // The order decides which source wins: the base first, then the preferences over it, then
        // the explicit list over both. Loading the preferences after the list would overwrite the
        // caller's values.
        AppliqueReglagesLinguistiques(contexte);
        if (prefs != nullptr && !prefs->EstVide())
            contexte.DonneReglagesLing().Deserialise(prefs);
        // This first pass gives the advised values the caller's choices to work from. On a refusal
        // the method stops before them, so no advice is derived from a list that was taken in
        // part.
        if (!Journalise(trace, Mets(contexte, valeurs)))
            return false;
        contexte.DonneReglagesLing().ReglagesConseilles(nullptr, nullptr);
        // The advised values may have overwritten settings that the list names. If the list sets a
        // value to 5 and the advice moves it to 3, this second pass brings back 5.
        return Journalise(trace, Mets(contexte, valeurs));
    } catch (...) {
        JournaliseException(trace, "AppliqueReglagesLinguistiques");
        return false;
    }
}

Reglage *ReglagesServiceLibparlance::DonneReglage(ContextePerso &contexte, UniChaine const &cle)
{
    // The access mask passed here covers all settings, so a key is found whatever its access type.
    // The pointer refers to a setting owned by the context and must not outlive it.
    return contexte.DonneReglagesLinguistiques().DonneReglage(cle, kAccesReglagesTous);
}

Filtre const *ReglagesServiceLibparlance::DonneFiltre(UniChaine const &identifiant)
{
    return Prisme::FiltreAvecIdUnique(identifiant);
}

ValeursReglages ReglagesServiceLibparlance::DonneReglagesPourAnonymiseur(ContextePerso const &contexte,
                                                                          unsigned int selecteur)
{
    std::vector<Reglage *> reglages;
    contexte.DonneReglagesLing().DonneReglagesPourAnonymiseur(selecteur, reglages);
    return CorrecteurAsync::DonneValeursReglages(reglages);
}

// ---- Differences, web-edition deltas, synchronised split ----

std::optional<ValeursReglages> ReglagesServiceLibparlance::AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises(
    StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs, unsigned int masqueLangues,
    eTypeAccesReglages acces)
{
    try {
        AppliqueReglagesLinguistiques(contexte);
        ReglagesLing &reglages = contexte.DonneReglagesLing();
        reglages.MetsReglagesDeDefautServiceLibparlance();
        if (!Journalise(trace, Mets(contexte, valeurs)))
            return std::nullopt;
        // Each language is one bit and other bits are ignored. A mask of 6 gives 6 & 2 = 2 and 6 &
        // 4 = 4, so both flags are set and the whole tree is advised in one call; a mask of 2
        // advises French alone, and 0 advises nothing.
        bool const francais = (masqueLangues & 2u) != 0;
        bool const anglais = (masqueLangues & 4u) != 0;
        if (francais && anglais) {
            reglages.ReglagesConseilles(nullptr, nullptr);
        } else {
            if (francais)
                reglages.ReglagesConseilles(eLangue::Francais, false);
            if (anglais)
                reglages.ReglagesConseilles(eLangue::Anglais, false);
        }
        // The access mask filters what is returned, not what was applied: settings outside it may
        // have changed in the context too.
        return CorrecteurAsync::DonneValeursReglages(contexte.DonneReglagesLinguistiques().DonneEnsembleReglages(acces));
    } catch (...) {
        JournaliseException(trace, "AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises");
        return std::nullopt;
    }
}

std::optional<ValeursReglages> ReglagesServiceLibparlance::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(
    StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs, eReglagesPredefinis reglages)
{
    try {
        // A refusal ends the operation before any reference is taken. The context then keeps the
        // values that were accepted, so a caller that goes on using it should apply its own
        // settings again.
        if (!AppliqueReglagesLinguistiques(trace, contexte, valeurs, nullptr))
            return std::nullopt;
        // The copy must be taken after the list and before the predefined set. Earlier, the
        // caller's own values would count as changes; later, there would be no difference left to
        // find.
        std::unique_ptr<ReglagesLinguistiques> const reference = Copie(contexte);
        contexte.DonneReglagesLing().ReglagesPredefinis(static_cast<ReglagesLing::eReglagesPredefinis>(reglages));
        return Difference(contexte, *reference, {});
    } catch (...) {
        JournaliseException(trace, "AppliqueReglagesLinguistiquesPredefinisEtDonneDifference");
        return std::nullopt;
    }
}

std::optional<ValeursReglages>
ReglagesServiceLibparlance::AppliqueReglagesLinguistiquesValeursConseilleesEtDonneDifference(
    StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs, IdPanneauReglages panneau,
    eLangue langue)
{
    try {
        if (!AppliqueReglagesLinguistiques(trace, contexte, valeurs, nullptr))
            return std::nullopt;
        std::unique_ptr<ReglagesLinguistiques> const reference = Copie(contexte);
        // The whole tree was already advised before the list was applied a second time, so this
        // call undoes explicit values of the panel that depart from the advice. If the list holds
        // 5 where 3 is advised, the reference has 5, this call sets 3, and the difference reports
        // 3.
        contexte.DonneReglagesLing().ReglagesConseilles(panneau, langue);
        return Difference(contexte, *reference, {});
    } catch (...) {
        JournaliseException(trace, "AppliqueReglagesLinguistiquesValeursConseilleesEtDonneDifference");
        return std::nullopt;
    }
}

std::optional<ValeursReglages> ReglagesServiceLibparlance::AppliqueReglagesLinguistiquesEtDonneDeltaQW(
    StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs)
{
    try {
        // The delta compares two states built from the same base: the personalisation values plus
        // the advice derived from them, then the same state with the full list on top. What the
        // second adds cannot be derived and has to be sent.
        AppliqueReglagesLinguistiques(contexte);
        ReglagesLing &reglages = contexte.DonneReglagesLing();
        std::map<Reglage *, Reglage *> association;
        reglages.DonneAssociationReglagesPersonnalisation(std::nullopt, association);
        std::vector<Reglage *> personnalisation;
        std::set<UniChaine> cles;
        // The map is ordered by pointer, so the order of the personalisation settings among
        // themselves carries no meaning and may change between runs. Entries with no associated
        // setting are skipped.
        for (auto const &[question, reglage] : association) {
            if (reglage == nullptr)
                continue;
            personnalisation.push_back(reglage);
            // The keys are built with a dot as separator and compared as text with those of the
            // incoming list, so a list using another form of key would match nothing here.
            cles.insert(reglage->DonneCle(u'.'));
        }
        ValeursReglages valeursPersonnalisation;
        for (PaireReglage const &paire : valeurs)
            if (cles.count(paire.first) != 0)
                valeursPersonnalisation.push_back(paire);
        // Only the personalisation part is applied at this point. Applying the full list now would
        // put its other values into the reference, and the delta would lose them.
        if (!Journalise(trace, Mets(contexte, valeursPersonnalisation)))
            return std::nullopt;
        reglages.ReglagesConseilles(nullptr, nullptr);
        // Suppose the advice gives 3 for a setting. A list that also holds 3 leaves it equal to
        // this reference and it is omitted; a list that holds 5 makes it differ and it is sent.
        std::unique_ptr<ReglagesLinguistiques> const reference = Copie(contexte);
        if (!Journalise(trace, Mets(contexte, valeurs)))
            return std::nullopt;
        // The personalisation settings are passed as the start of the list, so they are returned
        // even when they did not change: the advised values cannot be derived again without them.
        return Difference(contexte, *reference, std::move(personnalisation));
    } catch (...) {
        JournaliseException(trace, "AppliqueReglagesLinguistiquesEtDonneDeltaQW");
        return std::nullopt;
    }
}

std::pair<ValeursReglages, ValeursReglages>
ReglagesServiceLibparlance::SepareEnReglagesSynchroEtNonSynchro(ContextePerso &contexte,
                                                                ValeursReglages const &valeurs)
{
    std::pair<ValeursReglages, ValeursReglages> resultat;
    for (PaireReglage const &paire : valeurs) {
        // The context is used to look up the setting behind the key; its values are not changed.
        // The null test must come before PeutSynchroniser(), since a key may name no setting.
        Reglage const *reglage = DonneReglage(contexte, paire.first);
        (reglage != nullptr && reglage->PeutSynchroniser() ? resultat.first : resultat.second).push_back(paire);
    }
    return resultat;
}

ValeursReglages ReglagesServiceLibparlance::CombineReglagesSynchroEtNonSynchro(StTrace const &trace,
                                                                              ValeursReglages const &synchro,
                                                                              ValeursReglages const &nonSynchro)
{
    ValeursReglages resultat = synchro;
    // Holds the synchronised keys and is not extended in the second loop, so a key repeated within
    // the non-synchronised list is not reported as a conflict. With synchro A, B and nonSynchro B,
    // C, the result is A, B, C and one line is logged for B.
    std::set<UniChaine> cles;
    for (PaireReglage const &paire : synchro)
        cles.insert(paire.first);
    for (PaireReglage const &paire : nonSynchro) {
        if (cles.count(paire.first) == 0) {
            resultat.push_back(paire);
            continue;
        }
        LOG(ERROR) << Prefixe(trace)
                   << "Erreur de programmation: on essaie de combiner des réglages synchronisés et non synchronisés "
                      "et la clé « "
                   << to_string(paire.first)
                   << " » se retrouve dans les deux ensembles de départ. On privilégie la valeur synchronisée, mais le "
                      "résultat pourrait ne pas être celui attendu.";
    }
    return resultat;
}

// ---- Preference documents and Base64 text ----

PrefsJson ReglagesServiceLibparlance::DonnePrefsJson(ValeursReglages const &valeurs,
                                                     AttributsReglages const &attributs)
{
    // The document shares ownership of its buffer, which DonneChaineBase64PourPrefsJsonAvecTampon
    // later gets back from it to write and encode.
    PrefsJson document(std::make_shared<nbk::TamponMemoire>(256));
    for (auto const &[cle, valeur] : valeurs) {
        // Selects by position in the variant: 0 text, 1 integer, 2 boolean, 3 list of texts, 4
        // list of texts with a flag. Reordering the alternatives of ValeurReglage would break this
        // switch and the in_place_index calls of the reverse conversion.
        switch (valeur.index()) {
        case 0: document.MetsChaine(cle, std::get<0>(valeur)); break;
        case 1: document.MetsEntier(cle, std::get<1>(valeur)); break;
        case 2: document.MetsBooleen(cle, std::get<2>(valeur)); break;
        case 3: {
            ConteneurPrefs::ListeChaines liste(16);
            for (UniChaine const &texte : std::get<3>(valeur))
                liste.Ajoute(texte);
            document.MetsListeChaines(cle, liste);
            break;
        }
        case 4: {
            ConteneurPrefs::ListeChainesEtBool liste(16);
            for (auto const &[texte, actif] : std::get<4>(valeur))
                liste.Ajoute(nbk::Paire<UniChaine, bool>(texte, actif));
            document.MetsListeDeChainesEtBool(cle, liste);
            break;
        }
        default: break; // valueless: nothing to store
        }
    }
    // Attributes have two forms, text and boolean. An attribute without a value has neither index
    // and is skipped, like a setting without one.
    for (auto const &[cle, valeur] : attributs) {
        if (valeur.index() == 0)
            document.MetsAttribut(cle, std::get<0>(valeur));
        else if (valeur.index() == 1)
            document.MetsAttribut(cle, std::get<1>(valeur));
    }
    return document;
}

void ReglagesServiceLibparlance::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(
    PrefsJson const &document, ValeursReglages &valeurs, AttributsReglages &attributs)
{
    // Both lists are emptied first, so the result describes this document alone and not what the
    // caller passed in.
    valeurs.clear();
    attributs.clear();
    for (auto const &[cle, valeur] : document.DonnePrefs()) {
        // Each branch names the index it builds, so no implicit conversion can choose another
        // alternative, such as an integer becoming a boolean. A value of a type not tested here
        // adds no pair.
        if (auto const *entier = std::get_if<int32_t>(&valeur)) {
            valeurs.emplace_back(cle, ValeurReglage(std::in_place_index<1>, *entier));
        } else if (auto const *texte = std::get_if<UniChaine>(&valeur)) {
            valeurs.emplace_back(cle, ValeurReglage(std::in_place_index<0>, *texte));
        } else if (auto const *drapeau = std::get_if<bool>(&valeur)) {
            valeurs.emplace_back(cle, ValeurReglage(std::in_place_index<2>, *drapeau));
        } else if (auto const *liste = std::get_if<ConteneurPrefs::ListeChaines>(&valeur)) {
            std::vector<UniChaine> textes;
            for (std::size_t i = 0; i < liste->size(); ++i)
                textes.push_back((*liste)[i]);
            valeurs.emplace_back(cle, ValeurReglage(std::in_place_index<3>, std::move(textes)));
        }
    }
    for (auto const &[cle, valeur] : document.DonneAttributs()) {
        if (auto const *texte = std::get_if<UniChaine>(&valeur))
            attributs.emplace_back(cle, ValeurAttributReglages(std::in_place_index<0>, *texte));
        else if (auto const *drapeau = std::get_if<bool>(&valeur))
            attributs.emplace_back(cle, ValeurAttributReglages(std::in_place_index<1>, *drapeau));
    }
}

std::optional<PrefsJson> ReglagesServiceLibparlance::DonnePrefsJsonPourChaineBase64(UniChaine const &texte)
{
    // Validity is read from this flag rather than from the size of the bytes, so an empty result
    // is not in itself taken for a failure.
    bool valide = false;
    nbk::TamponMemoire octets = dicoperso::DecodeDonneesBase64(texte, &valide);
    if (!valide)
        return std::nullopt;
    try {
        // The decoded bytes move into a buffer that the document shares, so it stays usable after
        // this method returns. Parsing happens in Lis(), whose exceptions end as an empty optional
        // like its refusals.
        PrefsJson document(std::make_shared<nbk::TamponMemoire>(std::move(octets)));
        // A document read in part would be taken for the account's whole set.
        if (!document.Lis())
            return std::nullopt;
        return document;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<PrefsJson> ReglagesServiceLibparlance::DonnePrefsJsonPourChaineBase64(StTrace const &trace,
                                                                                    UniChaine const &texte)
{
    // Leaves the work to the form without a trace and adds the log line. That line gives the
    // length of the text and not its content, which keeps the user's settings out of the log.
    std::optional<PrefsJson> document = DonnePrefsJsonPourChaineBase64(texte);
    if (!document)
        LOG(ERROR) << Prefixe(trace)
                   << "DonnePrefsJsonPourChaineBase64(): le texte Base64 reçu ne contient pas un document de "
                      "préférences valide ("
                   << texte.Texte().size() << " caractères).";
    return document;
}

std::optional<UniChaine> ReglagesServiceLibparlance::DonneChaineBase64PourPrefsJsonAvecTampon(PrefsJson &document)
{
    // Holding a shared pointer keeps the buffer alive through the write and the encoding. Ecris()
    // must come first because the encoder reads the buffer, not the document's values.
    std::shared_ptr<nbk::TamponMemoire> const tampon = document.DonneTamponPtr();
    if (!tampon)
        return std::nullopt;
    try {
        // A document that cannot be written would send the buffer's former bytes.
        if (!document.Ecris())
            return std::nullopt;
        return dicoperso::EncodeDonneesBase64(*tampon);
    } catch (...) {
        return std::nullopt;
    }
}

void ReglagesServiceLibparlance::AjoutePrefsJson(PrefsJson &cible, PrefsJson const &source,
                                                 StrategieFusionPrefsJson strategie)
{
    // One flag serves both calls, so preferences and attributes follow the same rule. A strategy
    // other than kFusionGardeExistants, even an unknown number, gives false and therefore
    // replaces.
    bool const garder = strategie == kFusionGardeExistants;
    cible.AppliquePrefs(source, garder);
    cible.AppliqueAttributs(source, garder);
}
