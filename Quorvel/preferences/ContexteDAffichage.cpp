#include "Quorvel/preferences/ContexteDAffichage.h"

#include <memory>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The catalogue's keys ("/" form) of the settings whose change reaches the
// open windows' look.
constexpr char16_t kCleCouleurSoulignes[] = u"preferences/interfaceGenerale/couleurSoulignes";
constexpr char16_t kCleCouleurSurlignes[] = u"preferences/interfaceGenerale/couleurSurlignes";
constexpr char16_t kCleCouleurSurlignesSecondaires[] = u"preferences/interfaceGenerale/couleurSurlignesSecondaires";
constexpr char16_t const *kClesPolices[] = {
    u"preferences/interfaceGenerale/policeCorrecteurQ9_DPI",
    u"preferences/interfaceGenerale/policeDictionnairesLingQ9_DPI",
    u"preferences/interfaceGenerale/policeGuidesQ9_DPI",
};

// Whether the two catalogues hold different values for the key; a key that
// either lacks counts as unchanged.
bool Differe(ReglagesQuorvel const &a, ReglagesQuorvel const &b, char16_t const *cle)
{
    Reglage const *ra = a.ReglagePourCle(UniChaine(cle));
    Reglage const *rb = b.ReglagePourCle(UniChaine(cle));
    return ra != nullptr && rb != nullptr && !ra->Egal(*rb);
}

bool EntierDiffere(ReglagesQuorvel const &a, ReglagesQuorvel const &b, char16_t const *cle)
{
    Reglage const *ra = a.ReglagePourCle(UniChaine(cle));
    Reglage const *rb = b.ReglagePourCle(UniChaine(cle));
    return ra != nullptr && rb != nullptr && ra->ValeurEntier() != rb->ValeurEntier();
}

} // namespace

ContexteDAffichage::ContexteDAffichage()
{
    if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
        nomJeuParent = ctrl->DonneNomJeuParent();
}

ContexteDAffichage::~ContexteDAffichage()
{
    delete reglagesModifiables;
}

void ContexteDAffichage::MetsNomJeuParent(UniChaine const &nom)
{
    nomJeuParent = nom;
    nomJeuParentChangay = true;
}

void ContexteDAffichage::ConnectePanneau(VuePanneauReglage *) {}

Reglage *ContexteDAffichage::DonnePanneauRacine()
{
    if (reglage == nullptr)
        return nullptr;
    return const_cast<Reglage *>(reglage->DonnePanneau() != nullptr ? reglage->DonnePanneau() : reglage);
}

bool ContexteDAffichage::ValideEtApplique(bool notifieCorrecteurs)
{
    if (!ValideReglage())
        return false;
    return AppliqueModifications(notifieCorrecteurs, true, true);
}

// The steps, in order: bring the opening copy's search settings into the
// editable copy; compute the change mask; write the changes through two
// transfer stores and read them back into the application's settings; save
// the settings section and reload the display fonts; refresh the windows'
// look and tell the correctors; set the parent settings set; align the
// phonetics-in-definitions preference with dictionary audio; write the
// preferences.
bool ContexteDAffichage::AppliqueModifications(bool notifieCorrecteurs, bool rafraichisFenetres, bool ecris)
{
    ReglagesQuorvel *global = ReglagesQuorvel::Instance();
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (global == nullptr || prefs == nullptr)
        return false;

    if (reglagesOuverture != nullptr && reglagesModifiables != nullptr)
        prefs->ReporteReglagesRecherche(*reglagesOuverture, *reglagesModifiables);

    bool const depuisReglage = reglageSeul || reglagesModifiables == nullptr;
    if (depuisReglage && reglage == nullptr)
        return false;
    unsigned int const masque = depuisReglage
                                    ? reglage->DonneImpactHierarchique()
                                    : prefs->CalculeChangementsReglages(*reglagesModifiables, EstModifieHorsReglages());

    auto const metsJeuParent = [this] {
        if (!nomJeuParentChangay)
            return;
        if (CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance())
            ctrl->MetsJeuParent(nomJeuParent);
    };
    if (masque == 0) {
        metsJeuParent();
        return true;
    }

    // Transfer stores without storage: what is written into them is read back
    // by the application's settings; the preferences store then saves them.
    PrefsGeneralesQt registre(UniChaine(), eModeAdaptateurs2, eAccesLecture);
    PrefsJson synchronisable{UniChemin()};

    bool couleurSoulignesChangee = false;
    bool couleursChangees = false;
    bool policesChangees = false;
    bool complementsChanges = false;
    if (depuisReglage) {
        if (reglage->PeutSynchroniser())
            reglage->SerialiseHierarchique(&synchronisable);
        else
            reglage->SerialiseHierarchique(&registre);
        if (ecris) {
            global->Deserialise(&registre);
            global->Deserialise(&synchronisable);
        }
    } else {
        ReglagesQuorvel const &copie = *reglagesModifiables;
        couleurSoulignesChangee = EntierDiffere(*global, copie, kCleCouleurSoulignes);
        couleursChangees = Differe(*global, copie, kCleCouleurSurlignes) ||
                           Differe(*global, copie, kCleCouleurSurlignesSecondaires);
        for (char16_t const *cle : kClesPolices)
            policesChangees = policesChangees || Differe(*global, copie, cle);
        complementsChanges = ReglagesLinguistiques::ComplementsDeRechercheOntChange(
            global->DonneReglagesLinguistiques(), copie.DonneReglagesLinguistiques());
        if (ecris) {
            // What the user may edit comes from the copy; what is locked keeps
            // the application's value (the locked, non-synchronisable values
            // the registry holds are already the application's own).
            copie.Serialise(&registre, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreNonSynchronisables),
                            false);
            copie.Serialise(&synchronisable, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                            false);
            global->Serialise(&synchronisable, static_cast<eFiltreSerialisation>(kFiltreVerrouilles | kFiltreSynchronisables),
                              false);
            global->Deserialise(&registre);
            global->Deserialise(&synchronisable);
        }
    }

    prefs->SauvegardeSection(UniChaine());
    prefs->RechargePolices();

    Appli *appli = Appli::Instance();
    if (appli != nullptr && rafraichisFenetres &&
        (policesChangees || couleursChangees || couleurSoulignesChangee || complementsChanges))
        appli->MetsAJourApparenceFenetres(policesChangees, couleursChangees, couleurSoulignesChangee);
    if (appli != nullptr && notifieCorrecteurs && (masque & Prefs::kMasqueDrapeauxCorrecteurs) != 0)
        appli->NotifieCorrecteursChangementReglages(masque);

    metsJeuParent();

    if (reglagesModifiables != nullptr)
        if (PrefsLingPub *ling = prefs->DonnePrefsPerso())
            prefs->MetsAffichePhonetiqueDefs(ling->DesactiverAudioDico());

    bool const ecrit = prefs->Ecris(false);
    // The synchronisation switches may have changed with the rest; the client
    // follows the settings now in force, even when the store could not save
    // them.
    if (synchro::ClientNuvaris *client = synchro::DonneClientNuvaris())
        client->MetsAJourSelonReglages();
    return ecrit;
}

ContexteReglagesStyle::ContexteReglagesStyle() = default;
ContexteReglagesStyle::~ContexteReglagesStyle() = default;

ReglagesQuorvel *ContexteReglagesStyle::DonneReglagesModifiables()
{
    if (reglagesModifiables == nullptr && ReglagesQuorvel::Instance() != nullptr)
        reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
    return reglagesModifiables;
}

void ContexteReglagesStyle::SignaleReglageModifie(bool selecteurLangue)
{
    if (!selecteurLangue)
        ValideEtApplique(true);
}
