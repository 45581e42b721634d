/*
 * Holds one set as a document plus a record of what was done to it since the last push. Applying
 * values goes through the personal context: it is loaded with the base settings and the set's
 * preferences, the values are applied there, and the result is written back to the document. The
 * values are then kept in valeursRecues, so that AppliqueMemeChangements can repeat them on a
 * newer copy from the account. A successful push clears that record but not the document. Since
 * the context is a shared work area, the load, apply and store steps of one operation must not be
 * interleaved with another's.
 */
#include "LibQuorvel/settings/JeuDeReglagesSynchro.h"

#include <utility>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/Reglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"

namespace reglages {

namespace {

using reglagesservice::Prefixe;
using Service = ReglagesServiceLibparlance;

// The preferences a set stores: the settings that may be changed and that
// travel with the account.
constexpr eFiltreSerialisation kFiltreJeu = static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables);

// Also stands in for a received text that cannot be read, so that the constructors give a set
// without identifier instead of failing.
PrefsJson NouveauDocument()
{
    return PrefsJson(std::make_shared<nbk::TamponMemoire>(256));
}

// A copy with a buffer of its own: two sets sharing one buffer would write each
// other's members into their Base64 text.
PrefsJson CopieDocument(PrefsJson const &source)
{
    // A source without a buffer gets a new one. Preferences and attributes are carried over by
    // separate calls; without the second, the copy would lose the set's identifier and name.
    std::shared_ptr<nbk::TamponMemoire> const tampon = source.DonneTamponPtr();
    PrefsJson copie(tampon ? std::make_shared<nbk::TamponMemoire>(*tampon) : std::make_shared<nbk::TamponMemoire>(256));
    copie.AppliquePrefs(source, false);
    copie.AppliqueAttributs(source, false);
    return copie;
}

// A null trace selects the reading that takes none; both end in an empty document when nothing
// could be read.
PrefsJson DocumentRecu(UniChaine const &base64, StTrace const *trace)
{
    std::optional<PrefsJson> document = trace != nullptr ? Service::DonnePrefsJsonPourChaineBase64(*trace, base64)
                                                         : Service::DonnePrefsJsonPourChaineBase64(base64);
    return document ? std::move(*document) : NouveauDocument();
}

} // namespace

JeuDeReglagesSynchro::JeuDeReglagesSynchro(UniChaine const &identifiant, UniChaine const &nom,
                                           std::optional<bool> const &courant,
                                           std::optional<UniChaine> const &heritage)
    : prefs(NouveauDocument()), changementContenu(Ajout)
{
    prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributIdentifiant), identifiant);
    prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributNom), nom);
    // A flag given as false is recorded as pending below but not written: with courant false,
    // EstCourantOpt() gives none while changementAttributs.courant holds false.
    if (courant.value_or(false))
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributCourant), true);
    if (heritage)
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributHeritage), *heritage);
    // The name is pending even when empty. The identifier has no pending member, as it is never
    // changed after construction.
    changementAttributs.nom = nom;
    changementAttributs.courant = courant;
    changementAttributs.heritage = heritage;
}

// The pending members keep their defaults from the class, so a received set starts with Aucun and
// no recorded values.
JeuDeReglagesSynchro::JeuDeReglagesSynchro(UniChaine const &base64) : prefs(DocumentRecu(base64, nullptr)) {}

JeuDeReglagesSynchro::JeuDeReglagesSynchro(StTrace const &trace, UniChaine const &base64)
    : prefs(DocumentRecu(base64, &trace))
{
}

// Pending changes and received values are copied too, so the copy can be pushed or replayed like
// its source. The document cannot be copied by default because of its shared buffer.
JeuDeReglagesSynchro::JeuDeReglagesSynchro(JeuDeReglagesSynchro const &autre)
    : prefs(CopieDocument(autre.prefs)), changementContenu(autre.changementContenu),
      changementAttributs(autre.changementAttributs), valeursRecues(autre.valeursRecues),
      valeursSontDeltaQW(autre.valeursSontDeltaQW)
{
}

JeuDeReglagesSynchro::JeuDeReglagesSynchro(JeuDeReglagesSynchro &&) noexcept = default;

JeuDeReglagesSynchro &JeuDeReglagesSynchro::operator=(JeuDeReglagesSynchro const &autre)
{
    if (this != &autre) {
        // The copy is completed before this set is touched, so an exception while copying leaves
        // it unchanged. std::move selects the move assignment; without it this operator would call
        // itself without end.
        JeuDeReglagesSynchro copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

JeuDeReglagesSynchro &JeuDeReglagesSynchro::operator=(JeuDeReglagesSynchro &&) noexcept = default;

JeuDeReglagesSynchro::~JeuDeReglagesSynchro() = default;

// ---- Reading ----

std::optional<UniChaine> JeuDeReglagesSynchro::DonneAttributChaine(eAttributPrefsJson attribut) const
{
    UniChaine valeur;
    // Absent and empty are told apart: none when the attribute is missing, an empty string when it
    // was written empty, as for an inheritance that was removed.
    if (!prefs.DonneAttributChaine(DonneCleAttributPrefsJson(attribut), valeur))
        return std::nullopt;
    return valeur;
}

std::optional<UniChaine> JeuDeReglagesSynchro::DonneId() const
{
    return DonneAttributChaine(kAttributIdentifiant);
}

std::optional<UniChaine> JeuDeReglagesSynchro::DonneNom() const
{
    return DonneAttributChaine(kAttributNom);
}

std::optional<UniChaine> JeuDeReglagesSynchro::DonneHeritage() const
{
    return DonneAttributChaine(kAttributHeritage);
}

bool JeuDeReglagesSynchro::EstCourant() const
{
    return EstCourantOpt().value_or(false);
}

std::optional<bool> JeuDeReglagesSynchro::EstCourantOpt() const
{
    bool valeur = false;
    if (!prefs.DonneAttributBooleen(DonneCleAttributPrefsJson(kAttributCourant), valeur))
        return std::nullopt;
    return valeur;
}

bool JeuDeReglagesSynchro::EstModifiay() const
{
    // The test is whether each optional holds something, not what it holds: a pending courant of
    // false or an empty inheritance is still a change to push.
    return changementContenu != Aucun || changementAttributs.nom || changementAttributs.courant ||
           changementAttributs.heritage;
}

std::optional<UniChaine> JeuDeReglagesSynchro::DonneChaineBase64PourNuvaris()
{
    return Service::DonneChaineBase64PourPrefsJsonAvecTampon(prefs);
}

ValeursReglages JeuDeReglagesSynchro::DonneValeursReglagesBrutes() const
{
    ValeursReglages valeurs;
    AttributsReglages attributs;
    // Reads the document alone, without a context, and drops the attributes that the call fills as
    // well.
    Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(prefs, valeurs, attributs);
    return valeurs;
}

ValeursReglages JeuDeReglagesSynchro::DonneValeursReglagesConnus(ContextePerso &contexte)
{
    try {
        // The reset must precede the load, which puts the set's preferences over the base
        // settings; in the other order it would wipe them out.
        Service::AppliqueReglagesLinguistiques(contexte);
        contexte.DonneReglagesLing().Deserialise(&prefs);
        std::vector<Reglage *> connus;
        // Keys the engine does not know are left out of the result but stay in the document.
        for (UniChaine const &cle : prefs.DonneCles())
            if (Reglage *reglage = contexte.DonneReglagesLinguistiques().DonneReglage(cle, kAccesReglagesLinguistiques))
                connus.push_back(reglage);
        return correcteur::async::CorrecteurAsync::DonneValeursReglages(connus);
    } catch (...) {
        // A failure gives the same empty list as a set without known settings, and the context may
        // be left partly loaded.
        return {};
    }
}

std::optional<ValeursReglages> JeuDeReglagesSynchro::DonneDeltaReglagesQW(StTrace const &trace, ContextePerso &contexte,
                                                                          ValeursReglages const *nonSynchro)
{
    // This call already changes the context; the values are taken out as a list and combined
    // before the last call applies them again to compute the delta.
    ValeursReglages valeurs = DonneValeursReglagesConnus(contexte);
    if (nonSynchro != nullptr)
        valeurs = Service::CombineReglagesSynchroEtNonSynchro(trace, valeurs, *nonSynchro);
    return Service::AppliqueReglagesLinguistiquesEtDonneDeltaQW(trace, contexte, valeurs);
}

UniChaine JeuDeReglagesSynchro::DonneCleAttributPrefsJson(eAttributPrefsJson attribut)
{
    // These texts are the keys inside the exchanged documents: changing one would hide that
    // attribute in the sets already stored. There is no default case, so a value outside the
    // enumeration reaches the null string below.
    switch (attribut) {
    case kAttributIdentifiant: return UniChaine(u"Identifiant");
    case kAttributNom: return UniChaine(u"Nom");
    case kAttributCourant: return UniChaine(u"Courant");
    case kAttributHeritage: return UniChaine(u"Heritage");
    }
    return UniChaine();
}

UniChaine JeuDeReglagesSynchro::DonneNouvelId()
{
    // The new identifier is not compared with those in use; uniqueness rests on its randomness.
    return UniChaine(libquorvel::TexteUuid(libquorvel::NouvelUuid()), UniChaine::kCodageUTF8);
}

// ---- Changing ----

void JeuDeReglagesSynchro::MetsAttributs(StTrace const &trace, std::optional<UniChaine> const &nom,
                                         std::optional<bool> const &courant,
                                         std::optional<UniChaine> const &heritage)
{
    // An absent argument leaves both the document and the pending record alone. A value equal to
    // the present one is not filtered out: setting the name "A" on a set named "A" still makes it
    // modified.
    if (nom) {
        if (nom->EstVide())
            LOG(WARNING) << Prefixe(trace)
                         << "JeuDeReglagesSynchro::MetsAttributs(): Nom vide reçu pour l'identifiant « "
                         << to_string(DonneId().value_or(UniChaine()))
                         << " ». On l'utilise quand même, mais c'est le signe qu'une erreur a dû survenir en amont.";
        changementAttributs.nom = *nom;
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributNom), *nom);
    }
    if (courant) {
        changementAttributs.courant = *courant;
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributCourant), *courant);
    }
    if (heritage) {
        // Removing the parent writes an empty attribute instead of deleting it, so DonneHeritage()
        // then gives an empty string, not none.
        changementAttributs.heritage = *heritage;
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributHeritage), *heritage);
    }
}

void JeuDeReglagesSynchro::MarqueCommeAjout()
{
    // Only the content state changes; pending attributes and received values remain and can still
    // be replayed.
    changementContenu = Ajout;
}

void JeuDeReglagesSynchro::MarqueCommeSupprimay()
{
    changementContenu = Suppression;
    // The attribute is written only when it is true, so a set that never had one does not gain it.
    if (EstCourant())
        prefs.MetsAttribut(DonneCleAttributPrefsJson(kAttributCourant), false);
    // A pending flag of true must not survive, since the replay on a copy from the account would
    // make a deleted set current. No pending flag is created when there was none: Suppression
    // alone makes the set modified.
    if (changementAttributs.courant)
        changementAttributs.courant = false;
}

void JeuDeReglagesSynchro::FinaliseChangementsApresPushReussi()
{
    changementContenu = Aucun;
    changementAttributs = ChangementAttributs();
    // Values left here would be applied again to the next copy received from the account, over
    // newer content.
    valeursRecues.clear();
    valeursSontDeltaQW = false;
}

void JeuDeReglagesSynchro::EnregistrePrefs(ContextePerso &contexte)
{
    // Stores whatever the context holds at that moment, so the caller must have loaded this set's
    // settings into it first; another set's values would otherwise end up in this document.
    contexte.DonneReglagesLing().Serialise(&prefs, kFiltreJeu, false);
}

void JeuDeReglagesSynchro::NoteModification()
{
    // An addition stays an addition however often it is changed, because it has not been pushed
    // yet. The other states become Modification, Suppression included.
    if (changementContenu != Ajout)
        changementContenu = Modification;
}

bool JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(StTrace const &trace, ContextePerso &contexte,
                                                   ValeursReglages const &delta)
{
    // This check only logs. The operation goes on, and NoteModification leaves the state at Ajout.
    if (changementContenu == Ajout && !prefs.EstVide())
        LOG(ERROR) << Prefixe(trace)
                   << "JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): Erreur de programmation; on ajoute un jeu de "
                      "réglage, mais on a déjà "
                   << prefs.DonnePrefs().size()
                   << " valeurs en mémoire qui viennent d'on ne sait où. On traitera l'opération comme la "
                      "modification d'un jeu existant.";
    // The set's preferences are passed in so that the delta lands on top of them. A refusal
    // returns before anything is stored, but the context may already have changed.
    if (!Service::AppliqueReglagesLinguistiques(trace, contexte, delta, &prefs)) {
        // The values the application stopped at would be pushed over the
        // account's: the set keeps what it held, and the caller is told.
        LOG(ERROR) << Prefixe(trace)
                   << "JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): L'application d'au moins une partie des "
                      "réglages reçus a échoué. On poursuit l'opération, mais il risque d'y avoir une perte de "
                      "certaines valeurs (voir les détails plus haut).";
        return false;
    }
    try {
        EnregistrePrefs(contexte);
    } catch (...) {
        LOG(ERROR) << Prefixe(trace)
                   << "JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): les réglages n'ont pas pu être enregistrés "
                      "dans le jeu.";
        return false;
    }
    // Recorded only once the document is stored, so a delta that failed is never replayed.
    // Appending keeps the order of arrival, and a later value for the same setting comes after the
    // earlier one.
    valeursRecues.insert(valeursRecues.end(), delta.begin(), delta.end());
    valeursSontDeltaQW = true;
    NoteModification();
    return true;
}

void JeuDeReglagesSynchro::AppliqueValeursReglagesConnus(StTrace const &trace, ContextePerso &contexte,
                                                         ValeursReglages const &valeurs)
{
    try {
        // The context starts from the base settings and this set's content, so what is stored
        // below does not depend on what an earlier operation left in it.
        Service::AppliqueReglagesLinguistiques(contexte);
        contexte.DonneReglagesLing().Deserialise(&prefs);
        std::vector<std::string> erreurs;
        // The inner block turns an exception into one more error line, so that the values applied
        // before it are still stored; an exception from the other steps goes to the outer block
        // and nothing is recorded.
        try {
            erreurs = correcteur::async::CorrecteurAsync::MetsReglages(contexte, valeurs, true);
        } catch (...) {
            erreurs.emplace_back("Une valeur de réglage sans type a été reçue; les valeurs suivantes n'ont pas été "
                                 "appliquées.");
        }
        for (std::string const &erreur : erreurs)
            LOG(ERROR) << Prefixe(trace) << reglagesservice::SansFinDeLigne(erreur);
        EnregistrePrefs(contexte);
    } catch (...) {
        LOG(ERROR) << Prefixe(trace)
                   << "JeuDeReglagesSynchro::AppliqueValeursReglagesConnus(): les réglages n'ont pas pu être "
                      "enregistrés dans le jeu.";
        return;
    }
    // The whole list is kept, values refused by the engine included, so a replay tries those
    // again.
    valeursRecues.insert(valeursRecues.end(), valeurs.begin(), valeurs.end());
    valeursSontDeltaQW = false;
    NoteModification();
}

void JeuDeReglagesSynchro::AppliqueMemeChangements(StTrace const &trace, ContextePerso &contexte,
                                                   JeuDeReglagesSynchro const &autre)
{
    // The other set must be a distinct object: the replay appends to this set's lists while
    // reading the other's. The attributes come first because they apply whatever the content state
    // is.
    MetsAttributs(trace, autre.changementAttributs.nom, autre.changementAttributs.courant,
                  autre.changementAttributs.heritage);
    if (autre.changementContenu == Ajout) {
        // This set came from the account, which therefore already has it, so a pending addition
        // becomes a change. For example, a held set in state Ajout with two received values gives
        // Modification here, and the two values are applied below. The state is set directly
        // because there may be no values to apply.
        changementContenu = Modification;
    } else {
        changementContenu = autre.changementContenu;
        // With Aucun there is nothing to replay on the content, and with Suppression the set is to
        // leave, so its values no longer matter.
        if (changementContenu != Modification)
            return;
    }
    if (autre.valeursRecues.empty())
        return;
    // The flag chooses the same way in as the first time. Both methods record the values on this
    // set again, so they survive the arrival of yet another copy.
    if (autre.valeursSontDeltaQW)
        AppliqueDeltaReglagesQW(trace, contexte, autre.valeursRecues);
    else
        AppliqueValeursReglagesConnus(trace, contexte, autre.valeursRecues);
}

void JeuDeReglagesSynchro::CopiePrefsJsonEnPlus(JeuDeReglagesSynchro const &autre)
{
    // The pending state and valeursRecues are not touched: the added preferences do not make the
    // set modified and are not replayed on a later copy.
    Service::AjoutePrefsJson(prefs, autre.prefs, Service::kFusionGardeExistants);
}

} // namespace reglages
