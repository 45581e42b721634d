#include "libcorekit/settings/ReseauIni.h"

#include <QFileInfo>
#include <QVariant>

#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {
constexpr char16_t kCleTypReseauIni[] = u"GestionnaireReseau/typReseauIni";
constexpr char16_t kCleCheminMsi[] = u"GestionnaireReseau/CheminMsi";
constexpr char16_t kCleDeploiementParGesRes[] = u"GestionnaireReseau/DeploiementParGesRes";
constexpr char16_t kCleRepInsLoc[] = u"ConfigGenerale/RepInsLoc";
constexpr char16_t kCleMenuMiseAJour[] = u"ConfigGenerale/MenuMiseAJour";
constexpr char16_t kCleLanceFureteurExterne[] = u"ConfigGenerale/LanceFureteurExterne";
constexpr char16_t kClePersoLangueInterface[] = u"ConfigGenerale/PersoLangueInterface";
constexpr char16_t kCleVersion[] = u"NumeroDeVersion/Version";
constexpr char16_t kCleVersionGesRes[] = u"NumeroDeVersion/VersionGesRes";

char16_t const *ClePreference(ReseauIni::eTypPreference type)
{
    switch (type) {
    case ReseauIni::eDeploiementParGesRes:
        return kCleDeploiementParGesRes;
    case ReseauIni::eMenuMiseAJour:
        return kCleMenuMiseAJour;
    case ReseauIni::eLanceFureteurExterne:
        return kCleLanceFureteurExterne;
    }
    return nullptr;
}
} // namespace

UniChaine const ReseauIni::monSousDossierDansDossierInstallay(u"App/Config");
char16_t const ReseauIni::maRequeteMsiIni[] = u"SELECT * FROM `Binary` WHERE (`Name` = 'Reseau')";
UniChaine const ReseauIni::monNomChampFieldBinaire(u"Reseau");
ReseauIni *ReseauIni::singletonReseauIni = nullptr;

ReseauIni::ReseauIni(bool e, UniChaine const &chemin) : cheminExplicite(chemin), ecrivable(e) {}

ReseauIni::ReseauIni(ReseauIni const &autre) : cheminExplicite(autre.cheminExplicite), ecrivable(autre.ecrivable)
{
    if (autre.prefs)
        prefs = std::make_unique<PrefsGeneralesQt>(*autre.prefs);
}

ReseauIni &ReseauIni::operator=(ReseauIni const &autre)
{
    if (this != &autre) {
        cheminExplicite = autre.cheminExplicite;
        ecrivable = autre.ecrivable;
        prefs = autre.prefs ? std::make_unique<PrefsGeneralesQt>(*autre.prefs) : nullptr;
    }
    return *this;
}

ReseauIni::~ReseauIni() = default;

void ReseauIni::LibereSingleton()
{
    delete singletonReseauIni;
    singletonReseauIni = nullptr;
}

void ReseauIni::Initialise()
{
    UniChaine chemin = cheminExplicite;
    if (chemin.EstVide()) {
        chemin = DonneCheminPourUtilisateurCourant();
        if (!QFileInfo::exists(static_cast<QString>(chemin)))
            chemin = DonneCheminDansProduit();
    }
    // No location at all (the product's folder unknown): no store, rather than
    // one on a path relative to the working folder.
    if (chemin.EstVide()) {
        prefs.reset();
        return;
    }
    prefs = std::make_unique<PrefsGeneralesQt>(chemin, eModeDirect, ecrivable ? eAccesLectureEcriture : eAccesLecture,
                                               QSettings::IniFormat);
}

ReseauIni::eEtat ReseauIni::DonnePreference(eTypPreference type) const
{
    if (!prefs)
        return eEtatAucuneDirective;
    switch (type) {
    case eDeploiementParGesRes:
        return prefs->Existe(kCleDeploiementParGesRes) ? eEtatForceActif : eEtatAucuneDirective;
    case eMenuMiseAJour:
    case eLanceFureteurExterne:
        return DonneEtat(prefs->Donne(ClePreference(type), QVariant(-1), true).toInt());
    }
    return eEtatAucuneDirective;
}

bool ReseauIni::MetsPreference(eTypPreference type, eEtat etat)
{
    char16_t const *cle = ClePreference(type);
    if (!cle || !prefs)
        return false;
    if (etat == eEtatAucuneDirective)
        return prefs->Detruit(cle);
    return prefs->Mets(cle, QVariant(DonneEtatEntier(etat)));
}

DLocale::eLocalePreferences ReseauIni::DonnePreferenceLangue() const
{
    if (!prefs)
        return DLocale::kPrefAucune;
    return static_cast<DLocale::eLocalePreferences>(prefs->Donne(kClePersoLangueInterface, QVariant(0), true).toInt());
}

bool ReseauIni::MetsPreferenceLangue(DLocale::eLocalePreferences preference)
{
    return prefs && prefs->Mets(kClePersoLangueInterface, QVariant(static_cast<int>(preference)));
}

namespace {
UniChaine Texte(PrefsGeneralesQt *prefs, char16_t const *cle)
{
    if (!prefs)
        return UniChaine();
    return UniChaine(prefs->Donne(cle, QVariant(QString()), true).toString());
}
} // namespace

UniChaine ReseauIni::DonneVersionReseauIni() const { return Texte(prefs.get(), kCleVersion); }
bool ReseauIni::MetsVersionReseauIni(UniChaine const &v) { return prefs && prefs->Mets(kCleVersion, QVariant(static_cast<QString>(v))); }
UniChaine ReseauIni::DonneVersionGesRes() const { return Texte(prefs.get(), kCleVersionGesRes); }
bool ReseauIni::MetsVersionGesRes(QString const &v) { return prefs && prefs->Mets(kCleVersionGesRes, QVariant(v)); }
UniChemin ReseauIni::DonneEmplacementInstallationForcay() const { return UniChemin(Texte(prefs.get(), kCleRepInsLoc)); }
bool ReseauIni::MetsEmplacementInstallationForcay(UniChemin const &d)
{
    return prefs && prefs->Mets(kCleRepInsLoc, QVariant(static_cast<QString>(d)));
}
UniChaine ReseauIni::DonneCheminMSICryptay() const { return Texte(prefs.get(), kCleCheminMsi); }
bool ReseauIni::MetsCheminMSICryptay(UniChaine const &c) { return prefs && prefs->Mets(kCleCheminMsi, QVariant(static_cast<QString>(c))); }
bool ReseauIni::DonneReseauIniPresent() const { return !DonneVersionReseauIni().EstVide(); }

UniChemin ReseauIni::DonneCheminFichierPreferencesChargay() const
{
    return prefs ? UniChemin(prefs->DonneChemin()) : UniChemin();
}

bool ReseauIni::ActualiseTypReseauIni()
{
    int type = eTypeAucun;
    if (EstReseauIniQuorvel())
        type = eTypeQuorvel;
    else if (EstReseauIniVorlink())
        type = eTypeVorlink;
    else if (EstReseauIniVisuel())
        type = eTypeVisuel;
    return prefs && prefs->Mets(kCleTypReseauIni, QVariant(type));
}

ReseauIni::eTypeReseauIni ReseauIni::DonneTypReseauIni(UniChemin const &chemin)
{
    if (!QFileInfo(static_cast<QString>(chemin)).isFile())
        return eTypeAucun;
    PrefsGeneralesQt lecture(chemin, eModeDirect, eAccesLecture, QSettings::IniFormat);
    int const type = lecture.Donne(kCleTypReseauIni, QVariant(0), true).toInt();
    return type >= eTypeAucun && type <= eTypeVisuel ? static_cast<eTypeReseauIni>(type) : eTypeAucun;
}

ReseauIni::eEtat ReseauIni::DonneEtat(int valeur)
{
    return valeur >= 0 && valeur <= 3 ? static_cast<eEtat>(valeur) : eEtatAucuneDirective;
}

bool ReseauIni::EtatForcay(eEtat etat) { return etat == eEtatForceInactif || etat == eEtatForceActif; }

bool ReseauIni::EtatPermis(eEtat etat)
{
    return etat == eEtatAucuneDirective || etat == eEtatForceActif || etat == eEtatActifModifiable;
}

void ReseauIni::EtatPermisEtPresent(eEtat etat, bool &present)
{
    if (etat != eEtatAucuneDirective)
        present = EtatPermis(etat);
}
