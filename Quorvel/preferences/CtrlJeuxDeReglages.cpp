/*
 * Keeps the registry of settings sets, files with the extension aprf, each addressed by the
 * identifier it carries, and works out which set is current. Cree installs the single instance,
 * then loads the cloud folder and the application data folder into the registry. Sets are shared
 * PrefsJson objects: methods change them in memory, and a separate write brings them to disk, at
 * the latest when the live instance is destroyed. Content received from another computer is merged
 * into a registered set, and two rival current sets are settled by date, then identifier. A
 * project's set and its snapshot let an edit be kept or undone.
 */
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/preferences/FichiersJeux.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/settings/Reglages.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace {

// Owns the live instance. The destructor compares itself with this pointer to learn whether it may
// still write its sets, so the order of assignment and delete matters in Cree and Detruis.
CtrlJeuxDeReglages *gCtrlJeuxDeReglages = nullptr;

// The text also serves as a file name: ArchiveJeu and DonneCheminCopieJeu fall back on it when a
// set's own identifier cannot be one.
UniChaine NouvelIdentifiantJeu() { return UniChaine(nbk::UUID::UUID1().Chaine()); }

// An absent attribute gives nullopt and a present but empty one gives an empty string. Callers for
// which the two mean the same add value_or(UniChaine()).
std::optional<UniChaine> AttributChaineJeu(PrefsJson const &jeu, char16_t const *nom)
{
    UniChaine valeur;
    if (!jeu.DonneAttributChaine(UniChaine(nom), valeur))
        return std::nullopt;
    return valeur;
}

// Keeps "absent" apart from "false", a difference that LisAttributCourant passes on to its caller.
std::optional<bool> AttributBooleenJeu(PrefsJson const &jeu, char16_t const *nom)
{
    bool valeur = false;
    if (!jeu.DonneAttributBooleen(UniChaine(nom), valeur))
        return std::nullopt;
    return valeur;
}

// A set without the attribute counts as not current.
bool EstCourantJeu(PrefsJson const &jeu) { return AttributBooleenJeu(jeu, CtrlJeuxDeReglages::kAttributCourant).value_or(false); }

UniChaine NomOuVideJeu(PrefsJson const &jeu)
{
    return AttributChaineJeu(jeu, CtrlJeuxDeReglages::kAttributNom).value_or(UniChaine());
}

// The paths are compared as text, case included, without looking at the disk, so a caller must
// spell a path as the registered set does.
bool MemeCheminJeu(UniChemin const &a, UniChemin const &b) { return QString(a) == QString(b); }

// The order of two current sets: when each became current (a missing or
// unreadable date first), then the identifier the set carries in its own
// content, which both computers see alike.
struct CleCourant {
    QDateTime date;
    QString identifiant;
    friend bool operator<(CleCourant const &a, CleCourant const &b)
    {
        // When just one of the two dates is valid, the set without a date is the smaller, so a
        // dated set prevails over an undated one.
        if (a.date.isValid() != b.date.isValid())
            return !a.date.isValid();
        if (a.date != b.date)
            return a.date < b.date;
        // Reached when the dates are equal or both missing. With no dates, "a1" sorts before "b2",
        // which gives both computers the same winner.
        return a.identifiant < b.identifiant;
    }
};

// Dates are brought to UTC before they are compared. Text that cannot be parsed gives a default
// QDateTime, so two unreadable dates compare equal and the identifier decides.
QDateTime DateCourant(QString const &texte)
{
    QDateTime date = QDateTime::fromString(texte, Qt::ISODateWithMs);
    return date.isValid() ? date.toUTC() : QDateTime();
}

CleCourant CleCourantJeu(PrefsJson const &jeu)
{
    return {DateCourant(QString(AttributChaineJeu(jeu, CtrlJeuxDeReglages::kAttributDateCourant).value_or(UniChaine()))),
            QString(AttributChaineJeu(jeu, CtrlJeuxDeReglages::kAttributIdentifiant).value_or(UniChaine()))};
}

// Builds the same key as CleCourantJeu straight from the received bytes, before they are merged
// into any set. JSON that lacks the object or an attribute yields empty strings, hence an invalid
// date, which sorts lowest.
CleCourant CleCourantRecu(QByteArray const &contenu)
{
    QJsonObject const attributs = QJsonDocument::fromJson(contenu).object().value(QStringLiteral("attributs")).toObject();
    return {DateCourant(attributs.value(QString::fromUtf16(CtrlJeuxDeReglages::kAttributDateCourant)).toString()),
            attributs.value(QString::fromUtf16(CtrlJeuxDeReglages::kAttributIdentifiant)).toString()};
}

nbk::TamponMemoire TamponDuContenuRecu(QByteArray const &contenu)
{
    nbk::TamponMemoire tampon(static_cast<uint64_t>(contenu.size()) + 1, false);
    tampon.Mets(contenu.constData(), static_cast<uint64_t>(contenu.size()));
    return tampon;
}

} // namespace

// ---- Life cycle ----

CtrlJeuxDeReglages::CtrlJeuxDeReglages(ContextePerso *contexteDonne) : contexte(contexteDonne) {}

CtrlJeuxDeReglages::~CtrlJeuxDeReglages()
{
    // Only the live instance writes its sets: a replaced one would overwrite
    // files that its successor has read since.
    if (gCtrlJeuxDeReglages != this)
        return;
    // Only registered sets are written back. One that ChargeDossier left out for want of a usable
    // identifier is not among them.
    for (auto &[identifiant, jeu] : registre)
        EcrisJeu(*jeu);
}

// The predecessor is deleted even when the allocation fails; the result and Instance() are then
// null.
CtrlJeuxDeReglages *CtrlJeuxDeReglages::Cree(ContextePerso *contexte)
{
    CtrlJeuxDeReglages *nouveau = new (std::nothrow) CtrlJeuxDeReglages(contexte);
    CtrlJeuxDeReglages *ancien = gCtrlJeuxDeReglages;
    // The pointer changes before the old instance is deleted, so that the old destructor sees it
    // is no longer the live one and writes nothing.
    gCtrlJeuxDeReglages = nouveau;
    delete ancien;
    if (nouveau != nullptr)
        nouveau->ChargeJeux();
    return nouveau;
}

CtrlJeuxDeReglages *CtrlJeuxDeReglages::Instance() { return gCtrlJeuxDeReglages; }

void CtrlJeuxDeReglages::Detruis()
{
    // The delete comes before the reset: the destructor writes the sets only while the pointer
    // still names the instance. Clearing it first would lose changes not yet written.
    delete gCtrlJeuxDeReglages;
    gCtrlJeuxDeReglages = nullptr;
}

// ---- Reading and writing files ----

bool CtrlJeuxDeReglages::LisJeu(PrefsJson &jeu) { return fichiers_jeux::LisJeu(jeu); }

// Writes to the path the set itself holds, which is why ArchiveJeu and ExporteJeu change that path
// before they call it.
bool CtrlJeuxDeReglages::EcrisJeu(PrefsJson &jeu) { return fichiers_jeux::EcrisJeu(jeu); }

void CtrlJeuxDeReglages::ChargeJeux()
{
    // One flag serves both folders, and the cloud folder is read first: when each holds a current
    // set, the cloud's stays current and the other is archived.
    bool courantTrouve = false;
    UniChemin const nuage = DonneDossierNuvarisCompte();
    if (!nuage.EstVide())
        ChargeDossier(nuage, courantTrouve);
    // Read second, so a set found here replaces in the registry a cloud set with the same
    // identifier.
    ChargeDossier(DonneDossierDonneesApplication(), courantTrouve);
}

void CtrlJeuxDeReglages::ChargeDossier(UniChemin const &dossier, bool &courantTrouve)
{
    if (dossier.EstVide())
        return;
    QDir const repertoire{QString(dossier)};
    if (!repertoire.exists())
        return;
    // Name order, so that the first current set met is the same on every run.
    QStringList const fichiers = repertoire.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (QString const &nom : fichiers) {
        // The comparison ignores case, so "X.APRF" is accepted. Files that ArchiveJeu has renamed
        // to the extension archive fail it and do not come back at the next load.
        if (QFileInfo(nom).suffix().compare(QStringLiteral("aprf"), Qt::CaseInsensitive) != 0)
            continue;
        Jeu jeu = std::make_shared<PrefsJson>(UniChemin(repertoire.filePath(nom)));
        if (!LisJeu(*jeu))
            continue;
        bool const courant = EstCourantJeu(*jeu);
        // A further current set is left out of the registry whether or not its archiving succeeds,
        // so loading never registers two current sets.
        if (courant && courantTrouve) {
            ArchiveJeu(jeu);
            continue;
        }
        // The link is set before the identifier is looked at, so a current set without a usable
        // identifier is linked although it is not registered.
        if (courant) {
            courantTrouve = true;
            lienCourant = jeu;
        }
        // A set without a usable identifier cannot be addressed: it waits for
        // InscrisFichierJeu, which gives it one.
        if (std::optional<UniChaine> const identifiant = fichiers_jeux::IdentifiantInscriptible(*jeu))
            registre[*identifiant] = jeu;
    }
}

// Moves a set aside by writing it under a new path and then deleting the old file. True means that
// both steps succeeded.
bool CtrlJeuxDeReglages::ArchiveJeu(Jeu const &jeu)
{
    UniChemin const original = jeu->DonneChemin();
    UniChaine identifiant = AttributChaineJeu(*jeu, kAttributIdentifiant).value_or(UniChaine());
    // The identifier comes from the file: it names the archive only when it
    // is a plain file name.
    if (!NomJeuValide(identifiant))
        identifiant = NouvelIdentifiantJeu();
    // The archive stays in the original's folder: identifier 1234 in folder D gives
    // D/1234.archive, whatever the original file was called.
    UniChemin archive = original.DonneChaineEnEnlevantDernierComposantChemin();
    archive.AjouteComposantChemin(UniChemin(identifiant));
    archive = archive.DonneChaineEnAjoutantExtension(UniChaine(u"archive"));
    jeu->MetsChemin(archive);
    if (!EcrisJeu(*jeu)) {
        qCWarning(lcPreferences).noquote() << "second current settings set left in place, its archive failed:"
                                           << QString(original);
        // The archive was not written, so the set points back at the file that still holds it.
        jeu->MetsChemin(original);
        return false;
    }
    // The original goes only once the archive is written, so the settings are on disk at every
    // moment. If this delete fails, the set keeps the archive's path and both files exist.
    if (!nbk::Fichier::SupprimeFichier(original, 3)) {
        qCWarning(lcPreferences).noquote() << "second current settings set archived but not deleted:"
                                           << QString(original);
        return false;
    }
    return true;
}

// ---- Queries ----

CtrlJeuxDeReglages::Jeu CtrlJeuxDeReglages::DonneJeu(UniChaine const &identifiant) const
{
    // An unknown identifier gives a null pointer, which callers test before use. The set is
    // shared, not copied: changing it changes the registry's own.
    auto const trouve = registre.find(identifiant);
    return trouve == registre.end() ? nullptr : trouve->second;
}

// Looks for the project's set if it is marked current, then the first registered set with the
// mark, and otherwise creates one. A mere query can therefore add a set and write a file. Callers
// dereference the result without a test, which relies on kNomJeuCourantCree being a name that
// CreeJeu accepts.
CtrlJeuxDeReglages::Jeu CtrlJeuxDeReglages::DonneJeuCourant()
{
    if (Jeu local = DonneJeuLocalCourant())
        return local;
    for (auto const &[identifiant, jeu] : registre)
        if (EstCourantJeu(*jeu))
            return jeu;
    UniChaine const identifiant = CreeJeu(UniChaine(kNomJeuCourantCree), UniChemin(), false);
    Jeu jeu = DonneJeu(identifiant);
    // The mark is set before the write, so that the next load recognises the file as the current
    // set.
    MarqueCourant(*jeu);
    EcrisJeu(*jeu);
    lienCourant = jeu;
    return jeu;
}

UniChaine CtrlJeuxDeReglages::DonneIdentifiantJeuCourant()
{
    return AttributChaineJeu(*DonneJeuCourant(), kAttributIdentifiant).value_or(UniChaine());
}

// The value is the parent's identifier, not its display name: MetsJeuParent stores it and
// SupprimeJeu compares it with a registry key. Empty means no parent.
UniChaine CtrlJeuxDeReglages::DonneNomJeuParent()
{
    return AttributChaineJeu(*DonneJeuCourant(), kAttributHeritage).value_or(UniChaine());
}

std::vector<UniChaine> CtrlJeuxDeReglages::DonneIdentifiantsJeux() const
{
    std::vector<UniChaine> identifiants;
    for (auto const &[identifiant, jeu] : registre)
        identifiants.push_back(identifiant);
    return identifiants;
}

// An empty result means either an unknown identifier or a set without a name.
UniChaine CtrlJeuxDeReglages::DonneNomJeu(UniChaine const &identifiant) const
{
    Jeu jeu = DonneJeu(identifiant);
    return jeu ? NomOuVideJeu(*jeu) : UniChaine();
}

// A registered set answers from memory, so a name changed but not yet saved is the one returned.
// For other paths the file is read into a temporary object that is not registered.
UniChaine CtrlJeuxDeReglages::DonneNomJeuSelonChemin(UniChemin const &chemin) const
{
    for (auto const &[identifiant, jeu] : registre)
        if (MemeCheminJeu(jeu->DonneChemin(), chemin))
            return NomOuVideJeu(*jeu);
    PrefsJson lu(chemin);
    if (!LisJeu(lu))
        return {};
    return NomOuVideJeu(lu);
}

UniChemin CtrlJeuxDeReglages::DonneCheminJeu(UniChaine const &identifiant) const
{
    Jeu jeu = DonneJeu(identifiant);
    return jeu ? jeu->DonneChemin() : UniChemin();
}

UniChaine CtrlJeuxDeReglages::LisIdentifiantFichier(UniChemin const &chemin)
{
    PrefsJson lu(chemin);
    if (!LisJeu(lu))
        return {};
    return AttributChaineJeu(lu, kAttributIdentifiant).value_or(UniChaine());
}

// Only works out a path; nothing is copied. The identifier comes from the registry when the source
// is registered, else from the source file, else it is newly made.
UniChemin CtrlJeuxDeReglages::DonneCheminCopieJeu(UniChemin const &source, UniChemin const &dossier) const
{
    if (dossier.EstVide())
        return {};
    UniChaine identifiant;
    for (auto const &[cle, jeu] : registre)
        if (MemeCheminJeu(jeu->DonneChemin(), source)) {
            identifiant = cle;
            break;
        }
    if (identifiant.EstVide() && QFileInfo(QString(source)).isFile())
        identifiant = LisIdentifiantFichier(source);
    // The identifier read from a file names the copy only when it is one
    // plain file name.
    if (!NomJeuValide(identifiant))
        identifiant = NouvelIdentifiantJeu();
    // Identifier 1234 and folder D give D/1234.aprf. Whether that file already exists is not
    // checked.
    return dossier.DonneChaineEnAjoutantComposantChemin(
        UniChemin(identifiant).DonneChaineEnAjoutantExtension(UniChaine(u"aprf")));
}

bool CtrlJeuxDeReglages::EstJeuReserve(UniChaine const &identifiant) const
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu)
        return false;
    // Any one of the three tests is enough. The set is known not to be null here, so an empty link
    // cannot match it.
    return jeu == LienLocal() || jeu == LienCourant() || EstCourantJeu(*jeu);
}

// Reserved sets are skipped, so a name that only the current set or the project's set bears counts
// as free.
bool CtrlJeuxDeReglages::NomJeuExiste(UniChaine const &nom) const
{
    for (auto const &[identifiant, jeu] : registre) {
        if (EstJeuReserve(identifiant))
            continue;
        UniChaine const sonNom = NomOuVideJeu(*jeu);
        // Sets without a name never match, even when the name asked for is empty.
        if (!sonNom.EstVide() && sonNom == nom)
            return true;
    }
    return false;
}

// Proposes a name that no unreserved set bears. Nothing is reserved by the call: the name is taken
// only once a set is created with it.
UniChaine CtrlJeuxDeReglages::DonneNomNouveauJeu() const
{
    std::vector<UniChaine> noms;
    for (auto const &[identifiant, jeu] : registre) {
        if (EstJeuReserve(identifiant))
            continue;
        UniChaine const nom = NomOuVideJeu(*jeu);
        if (!nom.EstVide())
            noms.push_back(nom);
    }
    UniChaine const base =
        static_cast<UniChaine>(LocaliserPourApplication(ChaineLocalisable("Réglages personnels", "", "Quorvel")));
    UniChaine candidat = base;
    // If "Réglages personnels" and "Réglages personnels 1" are taken, the first pass tries suffix
    // 1, the second suffix 2, and the loop stops there. The list is finite, so a free number is
    // always reached.
    for (int n = 1; std::find(noms.begin(), noms.end(), candidat) != noms.end(); ++n)
        candidat = UniChaine(QString(base) + QStringLiteral(" %1").arg(n));
    return candidat;
}

bool CtrlJeuxDeReglages::JeuContientReglages(UniChaine const &identifiant, PrefsJson const *reglages) const
{
    if (reglages == nullptr)
        return false;
    // The project's set is judged by its snapshot, not by its registered content. The two branches
    // also ask in opposite directions: the snapshot is the container there, the given settings are
    // the container below.
    if (identifiant == UniChaine(kIdentifiantLocal))
        return InstantaneContientReglages(*reglages);
    Jeu jeu = DonneJeu(identifiant);
    return jeu && reglages->Contient(*jeu, true);
}

bool CtrlJeuxDeReglages::NomJeuValide(UniChaine const &nom) { return fichiers_jeux::NomJeuValide(nom); }

bool CtrlJeuxDeReglages::ContenuRecuValide(QByteArray const &contenu)
{
    return fichiers_jeux::ContenuRecuValide(contenu);
}

// ---- Changes ----

UniChaine CtrlJeuxDeReglages::InscrisJeu(Jeu const &jeu, bool local)
{
    if (!jeu)
        return {};
    UniChaine identifiant = AttributChaineJeu(*jeu, kAttributIdentifiant).value_or(UniChaine());
    // A set that carries an identifier keeps it, even when it is the project's. A missing one is
    // assigned and written at once, so that the file has the same identity at the next load.
    if (identifiant.EstVide()) {
        identifiant = local ? UniChaine(kIdentifiantLocal) : NouvelIdentifiantJeu();
        jeu->MetsAttribut(UniChaine(kAttributIdentifiant), identifiant);
        EcrisJeu(*jeu);
    }
    // Replaces a set already registered under this identifier; whoever still shares the old object
    // keeps it alive.
    registre[identifiant] = jeu;
    if (local)
        lienLocal = jeu;
    return identifiant;
}

// An empty result means that the file is missing or could not be read as a set; the registry is
// then unchanged.
UniChaine CtrlJeuxDeReglages::InscrisFichierJeu(UniChemin const &chemin, bool local)
{
    if (chemin.EstVide() || !QFileInfo::exists(QString(chemin)))
        return {};
    Jeu jeu = std::make_shared<PrefsJson>(chemin);
    if (!LisJeu(*jeu))
        return {};
    return InscrisJeu(jeu, local);
}

// Registers a set in memory and gives it a path, but writes no file. Callers complete the content
// and then call EcrisJeu. An empty result means that the name was refused.
UniChaine CtrlJeuxDeReglages::CreeJeu(UniChaine const &nom, UniChemin const &chemin, bool local)
{
    // Checked even when a path is given; without a path, the name becomes the file's name just
    // below.
    if (!NomJeuValide(nom)) {
        qCWarning(lcPreferences).noquote() << "settings set not created, invalid name:" << QString(nom).left(40);
        return {};
    }
    UniChemin fichier = chemin;
    if (fichier.EstVide()) {
        fichier = DonneDossierDonneesApplication();
        // A project's set uses the name as it is. For an ordinary set, "Travail" becomes
        // Travail.aprf in the application data folder.
        fichier.AjouteComposantChemin(local ? UniChemin(nom) : UniChemin(nom).DonneChaineEnAjoutantExtension(UniChaine(u"aprf")));
    }
    // The project's set has a fixed key, so creating one replaces the project's set registered
    // under that key.
    UniChaine const identifiant = local ? UniChaine(kIdentifiantLocal) : NouvelIdentifiantJeu();
    Jeu jeu = std::make_shared<PrefsJson>(fichier);
    jeu->MetsAttribut(UniChaine(kAttributIdentifiant), identifiant);
    registre[identifiant] = jeu;
    if (local)
        lienLocal = jeu;
    jeu->MetsAttribut(UniChaine(kAttributNom), nom);
    return identifiant;
}

UniChaine CtrlJeuxDeReglages::CreeJeuDepuisCourant(UniChaine const &nom, UniChemin const &chemin, bool annonce)
{
    UniChaine const identifiant = CreeJeu(nom, chemin, false);
    if (identifiant.EstVide())
        return {};
    Jeu jeu = DonneJeu(identifiant);
    // Only the preferences are taken over, not the attributes: the new set keeps its own
    // identifier and name and does not become a second current set.
    jeu->AppliquePrefs(*DonneJeuCourant(), false);
    // Written before the document manager is asked to open it, since the manager is given only the
    // path.
    EcrisJeu(*jeu);
    if (annonce)
        if (GestionnaireDocumentsPersonnels *gestionnaire =
                DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages))
            gestionnaire->OuvreDocument(jeu->DonneChemin(), nullptr);
    return identifiant;
}

UniChaine CtrlJeuxDeReglages::CreeJeuAvecReglages(UniChaine const &nom, Reglages const &reglages)
{
    if (!NomJeuValide(nom)) {
        qCWarning(lcPreferences).noquote() << "settings set not created, invalid name:" << QString(nom).left(40);
        return {};
    }
    // The set is first created under a generated name, because CreeJeu derives the file name from
    // it. An existing file called after the user's name is thus not touched.
    UniChaine const identifiant = CreeJeu(NouvelIdentifiantJeu(), UniChemin(), false);
    Jeu jeu = DonneJeu(identifiant);
    reglages.Serialise(jeu.get(), static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                       false);
    // The set takes the user's name, and its file that name when it is free;
    // the document manager then opens the file where it stands.
    jeu->MetsAttribut(UniChaine(kAttributNom), nom);
    UniChemin nomme = jeu->DonneChemin().DonneChaineEnEnlevantDernierComposantChemin();
    nomme.AjouteComposantChemin(UniChemin(nom).DonneChaineEnAjoutantExtension(UniChaine(u"aprf")));
    // If Travail.aprf already exists, the set keeps its generated file name and only its name
    // attribute reads "Travail".
    if (!QFileInfo::exists(QString(nomme)))
        jeu->MetsChemin(nomme);
    EcrisJeu(*jeu);
    if (GestionnaireDocumentsPersonnels *gestionnaire =
            DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages))
        gestionnaire->OuvreDocument(jeu->DonneChemin(), nullptr);
    return identifiant;
}

bool CtrlJeuxDeReglages::EcrisReglagesDansJeu(UniChaine const &identifiant, Reglages const &reglages)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu)
        return false;
    // Only settings that are both unlocked and synchronisable are put into a set, as in the other
    // methods here that serialise settings.
    reglages.Serialise(jeu.get(), static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                       false);
    bool ecrit = EcrisJeu(*jeu);
    AnnonceModificationJeu(jeu, identifiant);
    if (JeuLocalEstCourant()) {
        // The call stands left of the && so that it runs even if the write above failed. It
        // deletes the old snapshot, which has to go first: CreeInstantaneConfigProjet keeps a
        // readable one, and the new snapshot would otherwise still show the state before this
        // write.
        ecrit = TermineEditionConfigProjet(true) && ecrit;
        if (Jeu local = DonneJeuLocalCourant())
            ecrit = CreeInstantaneConfigProjet(local) && ecrit;
    }
    return ecrit;
}

// Names need not be unique: the first match in registry order is written and the others are left
// alone. Unlike EcrisReglagesDansJeu, this neither marks the document as modified nor renews the
// project's snapshot. Empty means that no set has the name.
UniChaine CtrlJeuxDeReglages::EcrisReglagesDansJeuNomme(UniChaine const &nom, Reglages const &reglages)
{
    for (auto const &[identifiant, jeu] : registre) {
        if (NomOuVideJeu(*jeu) != nom)
            continue;
        reglages.Serialise(jeu.get(),
                           static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables), false);
        EcrisJeu(*jeu);
        return identifiant;
    }
    return {};
}

// Copies the file as it stands on disk, so changes held only in memory are not in the copy. The
// copy is not registered.
bool CtrlJeuxDeReglages::CopieJeu(UniChaine const &identifiant, UniChemin const &destination)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu || destination.EstVide())
        return false;
    QFile source{QString(jeu->DonneChemin())};
    if (!source.open(QIODevice::ReadOnly)) {
        qCWarning(lcPreferences).noquote() << "settings set not copied, its file cannot be read:" << source.fileName();
        return false;
    }
    // One byte more than the limit is asked for, to tell a file of exactly the maximum size, which
    // passes, from a larger one, which is refused without being read whole.
    QByteArray const octets = source.read(fichiers_jeux::kTailleMaxJeu + 1);
    if (octets.size() > fichiers_jeux::kTailleMaxJeu || !EcritureFichierUtilisateur::Ecris(QString(destination), octets)) {
        qCWarning(lcPreferences).noquote() << "settings set not copied:" << QString(destination) << "-"
                                           << (QFileInfo(QString(destination)).isDir()
                                                   ? "a folder stands at the file's path"
                                                   : "the file cannot be written");
        return false;
    }
    PrefsJson double_(destination);
    if (!LisJeu(double_))
        return false;
    // The copy needs an identity of its own: with the same identifier, one of the two sets would
    // replace the other in the registry.
    double_.MetsAttribut(UniChaine(kAttributIdentifiant), NouvelIdentifiantJeu());
    // A copy that kept the mark would be a second current set, and ChargeDossier would archive one
    // of the two.
    double_.MetsAttribut(UniChaine(kAttributCourant), false);
    double_.MetsAttribut(UniChaine(kAttributHeritage), UniChaine());
    return EcrisJeu(double_);
}

bool CtrlJeuxDeReglages::DeplaceFichierJeu(UniChaine const &identifiant, UniChemin const &chemin)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu || chemin.EstVide())
        return false;
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(QString(jeu->DonneChemin()), QString(chemin))) {
        qCWarning(lcPreferences).noquote() << "settings set not moved to" << QString(chemin);
        return false;
    }
    // Changed only after the rename has succeeded, so on failure the set still names its existing
    // file.
    jeu->MetsChemin(chemin);
    return true;
}

// Unlike CopieJeu, this writes the state in memory and keeps the identifier and the other
// attributes. The set's path is only borrowed for the write.
bool CtrlJeuxDeReglages::ExporteJeu(UniChaine const &identifiant, UniChemin const &chemin)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu || chemin.EstVide())
        return false;
    UniChemin const original = jeu->DonneChemin();
    jeu->MetsChemin(chemin);
    bool const ecrit = EcrisJeu(*jeu);
    // Put back whether or not the write succeeded; otherwise later saves would go to the exported
    // file.
    jeu->MetsChemin(original);
    return ecrit;
}

bool CtrlJeuxDeReglages::MetsNomJeuSelonChemin(UniChemin const &chemin, UniChaine const &nom)
{
    if (chemin.EstVide())
        return false;
    for (auto const &[identifiant, jeu] : registre) {
        // A registered set is changed through its shared object, so that a later save of that
        // object does not bring the old name back.
        if (MemeCheminJeu(jeu->DonneChemin(), chemin)) {
            jeu->MetsAttribut(UniChaine(kAttributNom), nom);
            return EcrisJeu(*jeu);
        }
    }
    if (!QFileInfo(QString(chemin)).isFile())
        return false;
    PrefsJson ouvert(chemin);
    ouvert.MetsAttribut(UniChaine(kAttributNom), nom);
    return EcrisJeu(ouvert);
}

bool CtrlJeuxDeReglages::MetsJeuParent(UniChaine const &identifiant)
{
    // No parent reads the same whether the attribute is absent or empty: the
    // file is only touched when the parent really changes, so that cancelling
    // the settings window leaves it as it was.
    if (DonneNomJeuParent() != identifiant)
        DonneJeuCourant()->MetsAttribut(UniChaine(kAttributHeritage), identifiant);
    // Called even when the parent is unchanged, so that other changes waiting in the current set
    // are saved too.
    return SauvegardeJeuCourant();
}

bool CtrlJeuxDeReglages::SauvegardeJeuCourant()
{
    Jeu jeu = DonneJeuCourant();
    bool identique = false;
    try {
        // The comparison with the file may throw. That counts as "different", so a doubtful file
        // is written again rather than taken as up to date.
        identique = jeu->EstIdentiqueSurDisque();
    } catch (...) {
        identique = false;
    }
    if (identique)
        return true;
    bool const ecrit = EcrisJeu(*jeu);
    std::optional<UniChaine> const identifiant = AttributChaineJeu(*jeu, kAttributIdentifiant);
    // The project's set is not announced: its fixed identifier is the same in every project.
    if (identifiant && *identifiant != UniChaine(kIdentifiantLocal))
        AnnonceModificationJeu(jeu, *identifiant);
    return ecrit;
}

// Reads the file again into the same object, so everyone who shares the set sees the new content.
// The caller must go on with the returned identifier, which differs from the one passed if the
// file now carries another.
UniChaine CtrlJeuxDeReglages::RechargeJeu(UniChaine const &identifiant)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu)
        return identifiant;
    LisJeu(*jeu);
    if (EstCourantJeu(*jeu)) {
        if (ReglagesQuorvel *reglages = ReglagesQuorvel::Instance()) {
            // The copy is taken before the settings are read back: the change flags come from
            // comparing the state before with the state after.
            ReglagesQuorvel const copie(*reglages);
            reglages->Deserialise(jeu.get());
            unsigned int const drapeaux = reglages->CalculeChgmtReglages(copie, nullptr);
            if (Appli *appli = Appli::Instance())
                appli->NotifieCorrecteursChangementReglages(drapeaux);
        }
    }
    std::optional<UniChaine> const nouveau = AttributChaineJeu(*jeu, kAttributIdentifiant);
    if (!nouveau || nouveau->EstVide() || *nouveau == identifiant)
        return identifiant;
    // The set is filed under its new key; the local shared pointer keeps it alive between the
    // erase and the insertion.
    registre.erase(identifiant);
    registre.emplace(*nouveau, jeu); // a set already under the new key stays
    return *nouveau;
}

// Merges a received set into the registered one with this identifier. An unknown identifier or
// invalid content returns false before anything has changed.
bool CtrlJeuxDeReglages::AppliqueContenuRecu(UniChaine const &identifiant, QByteArray const &contenu)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu)
        return false;
    if (!ContenuRecuValide(contenu)) {
        qCWarning(lcPreferences).noquote() << "received settings set refused, not a settings set:"
                                           << QString(identifiant);
        return false;
    }
    // The named current set before anything changes (the project's set, even
    // while active, is not the account's and is never replaced).
    Jeu actif;
    // The registry key is kept beside the set, because the later erase and the document's removal
    // need the key itself.
    UniChaine identifiantActif;
    for (auto const &[cle, candidat] : registre) {
        if (candidat != LienLocal() && EstCourantJeu(*candidat)) {
            actif = candidat;
            identifiantActif = cle;
            break;
        }
    }
    UniChaine const identifiantLocal = AttributChaineJeu(*jeu, kAttributIdentifiant).value_or(identifiant);
    // Decided on the two sets as each computer sent them, before anything
    // here changes: the other computer then reaches the same answer.
    bool const localPrevaut = actif && actif != jeu && CourantLocalPrevaut(actif, identifiantActif, contenu);
    nbk::TamponMemoire const tampon = TamponDuContenuRecu(contenu);
    // With false the received values replace those present; further down, true only fills in what
    // is missing.
    jeu->AppliquePrefs(tampon, false);
    // The received attributes include the identifier and the current mark. That is why the
    // identifier is restored next and the mark is tested again afterwards.
    jeu->AppliqueAttributs(tampon, false);
    // The set stays what the registry knows it as.
    jeu->MetsAttribut(UniChaine(kAttributIdentifiant), identifiantLocal);
    if (localPrevaut && EstCourantJeu(*jeu)) {
        // Both computers sent their own current set before either had the
        // other's: each keeps the one made current last, so this one stays and
        // the received one is an ordinary set here. Replacing it too would
        // make each computer delete the set the other has just made current.
        qCInfo(lcPreferences).noquote() << "received current settings set kept as an ordinary set, the local one"
                                        << QString(identifiantActif) << "was made current later";
        jeu->MetsAttribut(UniChaine(kAttributCourant), false);
    } else if (actif && actif != jeu && EstCourantJeu(*jeu)) {
        // Another computer's current set: it takes what the local one holds
        // and it lacks, then the local one is archived and forgotten.
        jeu->AppliquePrefs(*actif, true);
        jeu->AppliqueAttributs(*actif, true);
        // Restored once more, since the attributes of the set about to be archived have just been
        // merged in.
        jeu->MetsAttribut(UniChaine(kAttributIdentifiant), identifiantLocal);
        // The shared pointer held here keeps the old set usable while it is archived and then
        // removed from the registry.
        ArchiveJeu(actif);
        registre.erase(identifiantActif);
        if (GestionnaireDocumentsPersonnels *gestionnaire =
                DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages))
            gestionnaire->SupprimeDocument(T(identifiantActif), false);
        lienCourant = jeu;
    }
    return EcrisJeu(*jeu);
}

bool CtrlJeuxDeReglages::CourantLocalPrevaut(Jeu const &actif, UniChaine const &identifiantActif,
                                             QByteArray const &recu) const
{
    // A local current set that is not synchronised never reaches the other
    // computer: only the received one can become current on both.
    GestionnaireDocumentsPersonnels *gestionnaire =
        DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages);
    std::shared_ptr<DocumentPersonnel> const document =
        gestionnaire != nullptr ? gestionnaire->DonneDocument(T(identifiantActif)) : nullptr;
    // A set without a document, or whose document has no cloud counterpart, gives way to the
    // received one.
    if (!document || !document->DonneDocumentNuvaris())
        return false;
    // Local set made current at 10:05, received one at 10:00: the received key is smaller, so the
    // local set stays. On the other computer the roles are swapped, 10:05 is not below 10:00, and
    // its own set is replaced. Both end with the 10:05 set. Equal keys favour the received set.
    return CleCourantRecu(recu) < CleCourantJeu(*actif);
}

// Sets the mark and its date together, in the UTC format that DateCourant reads. It neither clears
// the mark on other sets nor writes the file; the caller does what is needed.
void CtrlJeuxDeReglages::MarqueCourant(PrefsJson &jeu)
{
    jeu.MetsAttribut(UniChaine(kAttributCourant), true);
    jeu.MetsAttribut(UniChaine(kAttributDateCourant),
                     UniChaine(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)));
}

// With supprimeFichier false the set is only forgotten: its file stays, and the current set goes
// on naming it as parent if it did.
bool CtrlJeuxDeReglages::SupprimeJeu(UniChaine const &identifiant, bool supprimeFichier)
{
    Jeu jeu = DonneJeu(identifiant);
    if (!jeu)
        return false;
    UniChemin const chemin = jeu->DonneChemin();
    // The file goes first: a set forgotten here but whose file stayed came
    // back at the next start, so a file that cannot be deleted keeps the set.
    if (supprimeFichier && !chemin.EstVide() && QFileInfo::exists(QString(chemin)) &&
        !nbk::Fichier::SupprimeFichier(chemin, 3)) {
        qCWarning(lcPreferences).noquote() << "settings set kept, its file cannot be deleted:" << QString(chemin);
        return false;
    }
    // Once the file is gone, a current set that inherits from it would name a parent that no
    // longer exists, so the reference is emptied and saved.
    if (supprimeFichier && identifiant != UniChaine(kIdentifiantLocal)) {
        Jeu actif = DonneJeuCourant();
        std::optional<UniChaine> const heritage = AttributChaineJeu(*actif, kAttributHeritage);
        if (heritage && !heritage->EstVide() && *heritage == identifiant) {
            actif->MetsAttribut(UniChaine(kAttributHeritage), UniChaine());
            SauvegardeJeuCourant();
        }
    }
    registre.erase(identifiant);
    return true;
}

// The document is removed only after the set itself has gone, so a file that cannot be deleted
// keeps both.
bool CtrlJeuxDeReglages::SupprimeJeuEtDocument(UniChaine const &identifiant, bool supprimeFichier)
{
    if (!SupprimeJeu(identifiant, supprimeFichier))
        return false;
    if (GestionnaireDocumentsPersonnels *gestionnaire =
            DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages))
        gestionnaire->SupprimeDocument(T(identifiant), false);
    return true;
}

// Marks the set's document as modified. Nothing happens without a manager, for an empty set, or
// for a set that has no document.
void CtrlJeuxDeReglages::AnnonceModificationJeu(Jeu const &jeu, UniChaine const &identifiant)
{
    GestionnaireDocumentsPersonnels *gestionnaire =
        DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages);
    if (gestionnaire == nullptr || !jeu || jeu->EstVide())
        return;
    if (std::shared_ptr<DocumentPersonnel> const document = gestionnaire->DonneDocument(T(identifiant)))
        document->MarqueModifiay();
}

// ---- The project's set ----

UniChemin CtrlJeuxDeReglages::DonneCheminConfigProjet(UniChemin const &dossier)
{
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(UniChaine(kNomConfigProjet)));
}

// Empty when no project folder is set; the snapshot methods take that as "no snapshot possible".
UniChemin CtrlJeuxDeReglages::CheminInstantane() const
{
    if (dossierProjet.EstVide())
        return {};
    return dossierProjet.DonneChaineEnAjoutantComposantChemin(UniChemin(UniChaine(kNomInstantaneProjet)));
}

// The first value tells whether the attribute is present, the second what it says: absent gives
// {false, false}, an explicit false gives {true, false}.
std::pair<bool, bool> CtrlJeuxDeReglages::LisAttributCourant(Jeu const &jeu)
{
    if (!jeu)
        return {false, false};
    std::optional<bool> const courant = AttributBooleenJeu(*jeu, kAttributCourant);
    return {courant.has_value(), courant.value_or(false)};
}

bool CtrlJeuxDeReglages::JeuLocalEstCourant() const
{
    Jeu local = LienLocal();
    return local && EstCourantJeu(*local);
}

// Null when the project's set exists but is not marked current, which lets DonneJeuCourant go on
// to the other sets.
CtrlJeuxDeReglages::Jeu CtrlJeuxDeReglages::DonneJeuLocalCourant() const
{
    return JeuLocalEstCourant() ? LienLocal() : nullptr;
}

// The other sets keep their marks. The project's set takes precedence because DonneJeuCourant asks
// for it first, and clearing its mark brings the previous current set back.
void CtrlJeuxDeReglages::MetsJeuLocalCourant(bool courant)
{
    Jeu local = LienLocal();
    if (!local)
        return;
    local->MetsAttribut(UniChaine(kAttributCourant), courant);
    EcrisJeu(*local);
}

// This is a localised display name, not the name attribute stored in the set. No value means that
// there is no project's set.
std::optional<UniChaine> CtrlJeuxDeReglages::DonneNomJeuLocal() const
{
    if (!LienLocal())
        return std::nullopt;
    return static_cast<UniChaine>(
        LocaliserPourApplication(ChaineLocalisable("Réglages Correction Multidocument", "", "Quorvel")));
}

bool CtrlJeuxDeReglages::CreeInstantaneConfigProjet(Jeu const &jeu)
{
    UniChemin const chemin = CheminInstantane();
    if (chemin.EstVide() || !jeu)
        return false;
    PrefsJson instantane(chemin);
    // A readable snapshot is kept and counts as success, so repeated calls during one edit
    // preserve the state from its beginning.
    if (LisJeu(instantane))
        return true;
    instantane.AppliquePrefs(*jeu, false);
    // The attributes are saved as well, so that TermineEditionConfigProjet can restore the
    // identifier and the current mark along with the preferences.
    instantane.AppliqueAttributs(*jeu, false);
    return EcrisJeu(instantane);
}

bool CtrlJeuxDeReglages::InstantaneContientReglages(PrefsJson const &reglages) const
{
    UniChemin const chemin = CheminInstantane();
    if (chemin.EstVide())
        return false;
    PrefsJson instantane(chemin);
    return LisJeu(instantane) && instantane.Contient(reglages, false);
}

// Compares the snapshot with the project's set when that is current, else with the linked current
// set. Without a snapshot or a set to compare, the answer is false.
bool CtrlJeuxDeReglages::InstantaneDiffere() const
{
    UniChemin const chemin = CheminInstantane();
    if (chemin.EstVide())
        return false;
    PrefsJson instantane(chemin);
    if (!LisJeu(instantane))
        return false;
    Jeu reference = DonneJeuLocalCourant();
    if (!reference)
        reference = LienCourant();
    if (!reference)
        return false;
    return !reference->Contient(instantane, false);
}

// Ends an edit of the project's settings. Without garder the snapshot is written back to the
// project's file; with it the edited state stays. Either way the snapshot is then deleted, so the
// edit can no longer be undone.
bool CtrlJeuxDeReglages::TermineEditionConfigProjet(bool garder)
{
    if (dossierProjet.EstVide())
        return false;
    bool reussi = true;
    PrefsJson projet(DonneCheminConfigProjet(dossierProjet));
    if (!garder) {
        PrefsJson instantane(CheminInstantane());
        // Without a readable snapshot there is nothing to restore: the project's file stays as it
        // is, and that is not a failure.
        if (LisJeu(instantane)) {
            projet.AppliqueAttributs(instantane, false);
            projet.AppliquePrefs(instantane, false);
            reussi = EcrisJeu(projet);
        }
    } else if (!JeuLocalEstCourant()) {
        Jeu courant = LienCourant();
        // The set is read from its file again first, so the project receives what was last saved.
        if (courant && LisJeu(*courant)) {
            projet.AppliquePrefs(*courant, false);
            // Only preferences were copied, so the attributes that make this the project's set are
            // written here: the fixed identifier, itself as parent, the fixed name and the current
            // mark.
            projet.MetsAttribut(UniChaine(kAttributIdentifiant), UniChaine(kIdentifiantLocal));
            projet.MetsAttribut(UniChaine(kAttributHeritage), UniChaine(kIdentifiantLocal));
            projet.MetsAttribut(UniChaine(kAttributNom), UniChaine(kNomConfigProjet));
            projet.MetsAttribut(UniChaine(kAttributCourant), true);
            reussi = EcrisJeu(projet);
        }
    }
    UniChemin const instantane = CheminInstantane();
    // A snapshot that does not exist is no failure. One that remains is, since the next edit would
    // take it for its own starting point.
    if (QFileInfo::exists(QString(instantane)) && !nbk::Fichier::SupprimeFichier(instantane, 1)) {
        qCWarning(lcPreferences).noquote() << "project settings snapshot not deleted:" << QString(instantane);
        reussi = false;
    }
    return reussi;
}

void CtrlJeuxDeReglages::SupprimeJeuLocal(bool supprimeFichier)
{
    Jeu local = LienLocal();
    if (!local)
        return;
    // The identifier is read from the set, because InscrisJeu lets a project's set keep one that
    // its file already carried. The fixed key might not find it.
    UniChaine const identifiant = AttributChaineJeu(*local, kAttributIdentifiant).value_or(UniChaine());
    if (identifiant.EstVide())
        return;
    if (SupprimeJeu(identifiant, supprimeFichier))
        if (GestionnaireDocumentsPersonnels *gestionnaire =
                DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages))
            gestionnaire->SupprimeDocument(T(identifiant), false);
}
