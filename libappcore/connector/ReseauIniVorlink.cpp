/*
 * Translates the connector's preference values and word-processor names into ini keys, then reads
 * or writes them through the store that DonnePrefs returns. Callers get the object from Instance,
 * which shares the base's single pointer, singletonReseauIni, with the other kinds of network ini
 * and replaces the held object when it does not suit the request. The two path methods tell where
 * the user's copy and the product's copy lie. Unusable keys, states or stores end in "no
 * directive", an invalid QVariant or false, so callers need no separate test.
 */
#include "libappcore/connector/ReseauIniVorlink.h"

#include <QFileInfo>

#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

constexpr char16_t kNomFichierReseauVorlink[] = u"ReseauVorlink.ini";

// The enum value is the index into this table, so the order of the texts must follow
// eTypPreference exactly: eModeSilencieux is 11 and cles[11] is "Configuration/ModeSilencieux". A
// new preference needs its enum value and its text at the same position.
char16_t const *CleReseauVorlink(ReseauIniVorlink::eTypPreference type)
{
    static char16_t const *const cles[] = {
        u"Configuration/AgBarreAffichage",
        u"Configuration/VigimelInhiberParToucheCtrl",
        u"Configuration/VigimelInhiberParToucheShift",
        u"Configuration/AgQuitterEnQuittantQv",
        u"Configuration/AgCacherEnQuittantQv",
        u"Configuration/AgLancerAvecWindows",
        u"Configuration/VigimelPiecesJointes",
        u"Configuration/VigimelCorrectionAuto",
        u"Configuration/PermettreQWeb",
        u"Configuration/UtiliserRaccGlobalCorrPressePapier",
        u"Configuration/ChaineRaccGlobalCorrPressePapier",
        u"Configuration/ModeSilencieux",
        u"Configuration/AfficherAccompagnement",
        u"Configuration/PermettreEditeurInterne",
        u"Configuration/VigimelTonVexant",
    };
    int const i = static_cast<int>(type);
    // An enum variable can hold an integer outside its named values, hence both bounds: 15 or -1
    // gives nullptr, which the callers treat as an unknown preference.
    return i >= 0 && i < static_cast<int>(std::size(cles)) ? cles[i] : nullptr;
}

// Compares by position in the enum, so it relies on the writable states lying together between
// these two constants. It stops a cast integer from reaching the file.
bool EtatEcrivableReseauVorlink(ReseauIni::eEtat etat)
{
    return etat >= ReseauIni::eEtatAucuneDirective && etat <= ReseauIni::eEtatActifModifiable;
}

// The word processor's key; empty for a name that is no single key name.
UniChaine CleTexteurReseauVorlink(UniChaine const &texteur)
{
    // Without this test an empty name would give the bare key "Texteurs/".
    if (texteur.EstVide())
        return UniChaine();
    // A separator would move the key into another group: "A/B" would become "Texteurs/A/B".
    for (char16_t c : texteur.Texte())
        if (c == u'/' || c == u'\\')
            return UniChaine();
    return UniChaine(u"Texteurs/") + texteur;
}

// Lets a relative and an absolute spelling of one file compare as equal in Instance. Symbolic
// links are not resolved, so two links to one file still count as different.
QString CheminAbsoluReseauVorlink(QString const &chemin)
{
    return chemin.isEmpty() ? QString() : QFileInfo(chemin).absoluteFilePath();
}

} // namespace

ReseauIniVorlink::ReseauIniVorlink(bool ecriture, UniChaine const &chemin) : ReseauIni(ecriture, chemin) {}

ReseauIniVorlink::~ReseauIniVorlink() = default;

UniChemin ReseauIniVorlink::DonneNomFichierReseau()
{
    return UniChemin(UniChaine(kNomFichierReseauVorlink));
}

// Builds the path whether or not a file lies there.
UniChemin ReseauIniVorlink::DonneCheminPourUtilisateurCourant() const
{
    UniChemin chemin = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantVorlink();
    chemin.AjouteComposantChemin(DonneNomFichierReseau());
    return chemin;
}

UniChemin ReseauIniVorlink::DonneCheminDansProduit() const
{
    // The connector's own configuration folder ("Application/Config" of its
    // installation), not the product's: no installation found gives no product
    // copy (not a path from the root).
    UniChemin chemin = RoutinesConnexionVorlink::DonneDossierConfig();
    if (chemin.EstVide())
        return UniChemin();
    chemin.AjouteComposantChemin(DonneNomFichierReseau());
    return chemin;
}

// Works in three steps: drop a held object that does not suit, build one if none is held, then
// hand it out if it is of this kind. A pointer kept from an earlier call may no longer be the
// singleton after a call with other needs.
ReseauIniVorlink *ReseauIniVorlink::Instance(bool ecriture, UniChaine const &chemin)
{
    // The kind is tested first because the static_cast in the next branch is valid only for an
    // object of this class.
    if (singletonReseauIni && !singletonReseauIni->EstReseauIniVorlink()) {
        LibereSingleton();
    } else if (singletonReseauIni) {
        auto *tenu = static_cast<ReseauIniVorlink *>(singletonReseauIni);
        // Handing back a read-only store to a writer, or another file than the
        // one asked, would make the caller's writes fail or go elsewhere.
        bool const autreFichier =
            !chemin.EstVide() && CheminAbsoluReseauVorlink(chemin) !=
                                     CheminAbsoluReseauVorlink(tenu->DonneCheminFichierPreferencesChargay());
        // A writable store also serves a reader, so asking for read access alone never causes a
        // release. An empty path accepts whichever file is already held.
        if ((ecriture && !tenu->EstEcrivable()) || autreFichier)
            LibereSingleton();
    }
    if (!singletonReseauIni) {
        ReseauIniVorlink *nouveau = nullptr;
        if (!chemin.EstVide() && QFileInfo::exists(static_cast<QString>(chemin))) {
            // An existing file of another kind leaves nouveau null, and the method then answers
            // null.
            if (DonneTypReseauIni(UniChemin(chemin)) == eTypeVorlink)
                nouveau = new ReseauIniVorlink(ecriture, chemin);
        } else {
            nouveau = new ReseauIniVorlink(ecriture, chemin);
        }
        if (nouveau) {
            // Runs on the finished object, since virtual calls made from the base constructor
            // would not reach this class's path methods. The pointer is published only afterwards.
            nouveau->Initialise();
            singletonReseauIni = nouveau;
        }
    }
    return singletonReseauIni && singletonReseauIni->EstReseauIniVorlink()
               ? static_cast<ReseauIniVorlink *>(singletonReseauIni)
               : nullptr;
}

ReseauIniVorlink *ReseauIniVorlink::Instance(bool ecriture)
{
    if (ReseauIniVorlink *ini = Instance(ecriture, UniChaine()))
        return ini;
    // Built without an instance: the paths depend on the installation only.
    ReseauIniVorlink const chercheur(false, UniChaine());
    UniChemin const produit = chercheur.DonneCheminDansProduit();
    if (produit.EstVide())
        return nullptr;
    return Instance(ecriture, produit);
}

ReseauIni::eEtat ReseauIniVorlink::DonnePreference(eTypPreference type) const
{
    char16_t const *cle = CleReseauVorlink(type);
    PrefsGeneralesQt *prefs = DonnePrefs();
    // The shortcut's text shares the key table but is no state, so it is turned away here before
    // it could be converted to an integer.
    if (!cle || type == eChaineRaccGlobalCorrPressePapier || !prefs)
        return eEtatAucuneDirective;
    return DonneEtat(prefs->Donne(UniChaine(cle), QVariant(-1), true).toInt());
}

bool ReseauIniVorlink::MetsPreference(eTypPreference type, eEtat etat)
{
    char16_t const *cle = CleReseauVorlink(type);
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (!cle || type == eChaineRaccGlobalCorrPressePapier || !prefs || !EtatEcrivableReseauVorlink(etat))
        return false;
    // Removing the key is how "no directive" is stored: the next read finds nothing and falls back
    // to its default of -1.
    if (etat == eEtatAucuneDirective)
        return prefs->Detruit(UniChaine(cle));
    return prefs->Mets(UniChaine(cle), QVariant(DonneEtatEntier(etat)));
}

QVariant ReseauIniVorlink::DonnePreferenceVariant(eTypPreference type) const
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (type != eChaineRaccGlobalCorrPressePapier || !prefs)
        return QVariant();
    // The key cannot be null here, because the test above lets through only the shortcut's value,
    // which has an entry in the table.
    return prefs->Donne(UniChaine(CleReseauVorlink(type)), QVariant(), true);
}

bool ReseauIniVorlink::MetsPreference(eTypPreference type, QString const &texte)
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (type != eChaineRaccGlobalCorrPressePapier || !prefs)
        return false;
    UniChaine const cle(CleReseauVorlink(type));
    // Removal makes a later DonnePreferenceVariant give an invalid QVariant instead of an empty
    // text.
    if (texte.isEmpty())
        return prefs->Detruit(cle);
    return prefs->Mets(cle, QVariant(texte));
}

ReseauIni::eEtat ReseauIniVorlink::DonnePreferenceIntegrationTexteur(UniChaine const &texteur) const
{
    UniChaine const cle = CleTexteurReseauVorlink(texteur);
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (cle.EstVide() || !prefs)
        return eEtatAucuneDirective;
    return DonneEtat(prefs->Donne(cle, QVariant(-1), true).toInt());
}

// Tells a missing key from one written as -1, which DonnePreferenceIntegrationTexteur reports
// alike.
bool ReseauIniVorlink::TexteurExiste(UniChaine const &texteur) const
{
    UniChaine const cle = CleTexteurReseauVorlink(texteur);
    PrefsGeneralesQt *prefs = DonnePrefs();
    return !cle.EstVide() && prefs && prefs->Existe(cle);
}

bool ReseauIniVorlink::TexteurEcrire(UniChaine const &texteur, eEtat etat)
{
    UniChaine const cle = CleTexteurReseauVorlink(texteur);
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (cle.EstVide() || !prefs || !EtatEcrivableReseauVorlink(etat))
        return false;
    // Unlike MetsPreference, this has no removal branch: "no directive" is stored as a value, so
    // TexteurExiste can still find the word processor.
    return prefs->Mets(cle, QVariant(DonneEtatEntier(etat)));
}
