#include "Quorvel/cloud-sync/DocumentNuvaris.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace synchro {

namespace {

UniChemin CheminArchive(UniChemin const &chemin, UniChaine const &nom)
{
    if (QString(chemin).isEmpty() || QString(nom).isEmpty())
        return {};
    QString const dossier = QFileInfo(QString(chemin)).path();
    return UniChemin(dossier + QLatin1Char('/') + QString(nom) + QStringLiteral(".archive"));
}

// A free path for the name in the folder: the name itself, else "<base> (n)<ext>".
QString CheminLibre(QString const &dossier, QString const &nomFichier)
{
    QString const candidat = dossier + QLatin1Char('/') + nomFichier;
    if (!QFileInfo::exists(candidat))
        return candidat;
    QFileInfo const info(nomFichier);
    QString const base = info.completeBaseName();
    QString const extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2; n < 10000; ++n) {
        QString const autre = dossier + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + extension;
        if (!QFileInfo::exists(autre))
            return autre;
    }
    return {};
}

// A move that never replaces what lies at the target: the no-replace rename,
// else (another file system) a copy to the target and the source removed.
bool DeplaceSansRemplacer(QString const &source, QString const &cible)
{
    if (RoutinesFichier::RenommeFichier(UniChaine(source), UniChaine(cible)))
        return true;
    if (QFileInfo::exists(cible) || !QFileInfo::exists(source))
        return false;
    if (!QFile::copy(source, cible))
        return false;
    if (!QFile::remove(source)) {
        QFile::remove(cible);
        return false;
    }
    return true;
}

std::function<void(QString const &)> &EcouteTraces()
{
    static std::function<void(QString const &)> ecoute;
    return ecoute;
}

} // namespace

void TraceSynchro(QString const &message)
{
    if (JournalAbs *boite = PreteBoiteNoire())
        boite->AjouteEntree(UniChaine(message), true, true);
    if (RoutinesGeneralesQt::DonneTraceSynchroActive())
        RoutinesGeneralesQt::TraceDansUneFenetre(UniChaine(
            QStringLiteral("%1%2:%3")
                .arg(QStringLiteral("->"), QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss")), message)));
    if (EcouteTraces())
        EcouteTraces()(message);
}

namespace synchro_essais {
// Every trace line is also handed to the listener (null: none). Set before
// the client starts and cleared after it stopped.
void EcouteTraces(std::function<void(QString const &)> ecoute) { synchro::EcouteTraces() = std::move(ecoute); }
} // namespace synchro_essais

bool EcrisFichierSur(UniChemin const &chemin, QByteArray const &contenu)
{
    QSaveFile f{QString(chemin)};
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(contenu) != contenu.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

UniChaine EncodeContenu(QByteArray const &contenu) { return UniChaine(QString::fromLatin1(contenu.toBase64())); }

std::optional<QByteArray> DecodeContenu(UniChaine const &texte)
{
    QString const q(texte);
    // Padded, as the service and EncodeContenu write it.
    if (q.size() % 4 != 0 || q.size() / 4 * 3 > kTailleMaxContenuNuvaris + 2)
        return std::nullopt;
    for (QChar const c : q)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    QByteArray::FromBase64Result r =
        QByteArray::fromBase64Encoding(q.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return std::move(r.decoded);
}

bool NomDocumentNuvarisSur(UniChaine const &nom)
{
    QString const q(nom);
    if (q.isEmpty() || q.size() > 200 || q == QStringLiteral(".") || q == QStringLiteral(".."))
        return false;
    for (QChar const c : q) {
        char16_t const u = c.unicode();
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return false;
    }
    // A name made of dots and blanks alone names no file anyone could find.
    return !q.trimmed().isEmpty();
}

DocumentNuvaris::DocumentNuvaris(UniChemin const &chemin_, UniChaine const &nom_, int32_t type_)
    : chemin(chemin_), cheminArchive(CheminArchive(chemin_, nom_)), nom(nom_), type(type_)
{
    instantane.reserve(256);
}

DocumentNuvaris::~DocumentNuvaris() = default;

void DocumentNuvaris::AttacheMetadonnees()
{
    GestionnaireMetadonnees &gestionnaire = GestionnaireMetadonnees::Instance();
    std::shared_ptr<Metadonnees> trouve = gestionnaire.TrouveParNomEtType(nom, type);
    if (!trouve) {
        trouve = std::make_shared<Metadonnees>();
        trouve->MetsNom(nom);
        trouve->MetsType(type);
        trouve->MetsEstModifiay(true);
        gestionnaire.AjouteMetadonnees(trouve);
        gestionnaire.MetadonneesOntChange();
    }
    metadonnees = std::move(trouve);
}

void DocumentNuvaris::OublieMetadonnees()
{
    if (!metadonnees)
        return;
    GestionnaireMetadonnees::Instance().MarqueEnvoiEnCours(*metadonnees, false);
    GestionnaireMetadonnees::Instance().RetireMetadonnees(metadonnees);
    metadonnees.reset();
}

void DocumentNuvaris::PrendsMetadonnees(Metadonnees const &recues)
{
    static QString const prefixe = QStringLiteral("[Synchro:DocumentNuvaris:PrendsMetadonnees] ");
    TraceSynchro(prefixe + QStringLiteral("Metadonnées paramètre: ") + QString(recues.DonneTexte()));
    if (!metadonnees)
        AttacheMetadonnees();
    TraceSynchro(prefixe + QStringLiteral("Metadonnées originales: ") + QString(metadonnees->DonneTexte()));
    Metadonnees &m = *metadonnees;
    m.SuspendsNotifications();
    m.MetsGuid(recues.DonneGuid());
    m.MetsNom(recues.DonneNom());
    m.MetsVersion(recues.DonneVersion());
    m.MetsType(recues.DonneType());
    m.MetsEstPartageay(recues.EstPartageay());
    m.MetsEstProprietaire(recues.EstProprietaire());
    m.MetsEstImposay(recues.EstImposay());
    m.MetsEstAbonnementPublic(recues.EstAbonnementPublic());
    m.MetsNomUtilisateur(recues.DonneNomUtilisateur());
    m.ReprendsNotifications();
    TraceSynchro(prefixe + QStringLiteral("Metadonnées nouvelles: ") + QString(m.DonneTexte()));
}

QByteArray DocumentNuvaris::LisFichier() const
{
    QFile f{QString(chemin)};
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void DocumentNuvaris::PreparePush()
{
    if (!metadonnees || !metadonnees->EstModifiay())
        return;
    QByteArray contenu = LisFichier();
    if (contenu.isEmpty())
        return;
    instantane = std::move(contenu);
    instantaneEnAttente = true;
    // The file keeps saying "modified" until the service confirmed the push:
    // a crash now must not lose the change.
    GestionnaireMetadonnees::Instance().MarqueEnvoiEnCours(*metadonnees, true);
    metadonnees->MetsEstModifiay(false);
}

void DocumentNuvaris::NoteModificationsEnAttente()
{
    if (!instantaneEnAttente)
        return;
    instantane.clear();
    instantaneEnAttente = false;
    if (metadonnees) {
        GestionnaireMetadonnees::Instance().MarqueEnvoiEnCours(*metadonnees, false);
        metadonnees->MetsEstModifiay(true);
    }
}

void DocumentNuvaris::TerminePush()
{
    if (!instantaneEnAttente)
        return;
    if (!cheminArchive.EstVide() && !EcrisFichierSur(cheminArchive, instantane))
        TraceSynchro(QStringLiteral("[Synchro] Archive impossible à écrire: ") + QString(cheminArchive));
    instantane.clear();
    instantaneEnAttente = false;
    if (metadonnees) {
        GestionnaireMetadonnees::Instance().MarqueEnvoiEnCours(*metadonnees, false);
        GestionnaireMetadonnees::Instance().MetadonneesOntChange();
    }
}

bool DocumentNuvaris::MetsArchive(QByteArray const &contenu)
{
    if (cheminArchive.EstVide())
        return true;
    return EcrisFichierSur(cheminArchive, contenu);
}

bool DocumentNuvaris::DetruisArchive()
{
    if (cheminArchive.EstVide())
        return false;
    QFile::remove(QString(cheminArchive));
    return !QFileInfo::exists(QString(cheminArchive));
}

void DocumentNuvaris::MetsNomArchive(UniChaine const &nomArchive) { cheminArchive = CheminArchive(chemin, nomArchive); }

bool DocumentNuvaris::RetourneDansDossierPersonnel()
{
    QString const dossier = DonneDossierFichiersPersonnels();
    QDir().mkpath(dossier);
    QString const source(chemin);
    QString const nomFichier = QFileInfo(source).fileName();
    QString const cible = CheminLibre(dossier, nomFichier);
    if (cible.isEmpty() || !DeplaceSansRemplacer(source, cible)) {
        TraceSynchro(QStringLiteral("[Synchro] Retour impossible dans le dossier personnel: ") + source);
        return false;
    }
    if (QFileInfo(cible).fileName() != nomFichier)
        TraceSynchro(QStringLiteral("[Synchro] Retour dans le dossier personnel sous un autre nom: ") + cible);
    chemin = UniChemin(cible);
    cheminArchive = CheminArchive(chemin, nom);
    OublieMetadonnees();
    return true;
}

} // namespace synchro
