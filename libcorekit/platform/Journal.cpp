#include "libcorekit/platform/Journal.h"

#include <ctime>
#include <limits>

#include <sys/time.h>

#include <QFile>
#include <QFileInfo>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

// Size on disk, 0 when missing; false when the path exists but cannot be measured.
bool TailleSurDisque(UniChemin const &chemin, int64_t &taille)
{
    QFileInfo const info(Q(chemin));
    taille = 0;
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    taille = info.size();
    return true;
}

} // namespace

JournalAbs *JournalAbs::CreeJournal(UniChemin const &chemin, bool actif, bool avecContournement)
{
    return new CJournal(chemin, actif, avecContournement);
}

JournalAbs *JournalAbs::CreeJournalAvecPreference(UniChemin const &chemin, UniChaine const &cheminCle,
                                                  UniChaine const &nomValeur, bool const &machine)
{
    return new CJournalActivationRegistres(chemin, cheminCle, nomValeur, machine);
}

// ---------------------------------------------------------------------------
// Devices

BrenmarIODevice::BrenmarIODevice() = default;

BrenmarIODevice::~BrenmarIODevice()
{
    Ferme();
}

void BrenmarIODevice::Ferme()
{
    if (fichier) {
        fichier->flush();
        fichier->close();
        fichier.reset();
    }
}

bool BrenmarIODevice::Ouvre(UniChemin const &chemin)
{
    Ferme();
    if (chemin.EstVide())
        return false;
    UniChaine nom;
    RoutinesRepertoire::DonneNomDuFichier(chemin, nom);
    if (nom.EstVide())
        return false;
    UniChaine dossier = chemin;
    RoutinesRepertoire::EnleveNomFichierDuRepertoire(dossier);
    if (!dossier.EstVide() && !RoutinesRepertoire::RepertoireExiste(dossier))
        RoutinesRepertoire::CreeRepertoire(dossier);
    auto f = std::make_unique<QFile>(Q(chemin));
    if (!f->open(QIODevice::ReadWrite))
        return false;
    fichier = std::move(f);
    return true;
}

void BrenmarIODevice::Ecris(char const *octets, uint64_t longueur)
{
    if (!fichier)
        return;
    constexpr uint64_t kMorceau = 4294967295ull;
    while (longueur > 0) {
        uint64_t const n = longueur < kMorceau ? longueur : kMorceau;
        qint64 const ecrits = fichier->write(octets, static_cast<qint64>(n));
        if (ecrits <= 0)
            return;
        octets += ecrits;
        longueur -= static_cast<uint64_t>(ecrits);
    }
}

BrenmarIODeviceTailleMax::BrenmarIODeviceTailleMax(UniChemin const &chemin, uint64_t limite_, int nombre_)
    : base(chemin), limite(limite_), nombre(nombre_)
{
}

bool BrenmarIODeviceTailleMax::Ouvre(UniChemin const &chemin)
{
    bool const ouvert = BrenmarIODevice::Ouvre(chemin);
    ecrit = ouvert ? fichier->size() : 0;
    return ouvert;
}

void BrenmarIODeviceTailleMax::Ecris(char const *octets, uint64_t longueur)
{
    BrenmarIODevice::Ecris(octets, longueur);
    ecrit += static_cast<int64_t>(longueur);
}

void BrenmarIODeviceTailleMax::ApresEcriture()
{
    if (static_cast<uint64_t>(ecrit) >= limite)
        ChoisisFichierCourant();
}

UniChemin BrenmarIODeviceTailleMax::DonneCheminNumerote(int k) const
{
    UniChemin chemin = base.DonneChaineEnEnlevantExtension();
    chemin += UniChaine(QStringLiteral("_%1").arg(k));
    return chemin.DonneChaineEnAjoutantExtension(base.DonneExtension());
}

bool BrenmarIODeviceTailleMax::ChoisisFichierCourant()
{
    int64_t s = 0;
    if (nombre >= 1) {
        if (indexOuvert == nombre - 1 && fichier)
            s = fichier->size();
        else if (!TailleSurDisque(DonneCheminNumerote(nombre - 1), s))
            return false;
    }
    int courant = 0;
    if (static_cast<uint64_t>(s) < limite) {
        if (nombre < 2)
            return Ouvre(base);
        courant = 0;
        for (int k = nombre - 1; k >= 0; --k) {
            int64_t t = 0;
            if (!TailleSurDisque(DonneCheminNumerote(k), t))
                return false;
            if (t > 0) {
                courant = static_cast<uint64_t>(t) < limite ? k : k + 1;
                break;
            }
        }
    } else {
        Ferme();
        indexOuvert = -1;
        if (nombre <= 1) {
            UniChemin const zero = DonneCheminNumerote(0);
            if (RoutinesFichier::FichierExiste(zero))
                DetruisFichier(zero, 1);
        } else {
            for (int k = 0; k <= nombre - 2; ++k) {
                UniChemin const ancien = DonneCheminNumerote(k);
                if (RoutinesFichier::FichierExiste(ancien) && !DetruisFichier(ancien, 1))
                    return false;
                UniChemin const suivant = DonneCheminNumerote(k + 1);
                if (RoutinesFichier::FichierExiste(suivant) && !RoutinesFichier::RenommeFichier(suivant, ancien))
                    return false;
            }
        }
        courant = nombre - 1;
    }
    if (nombre > 1) {
        if (courant == indexOuvert && fichier)
            return true;
        indexOuvert = courant;
        return Ouvre(DonneCheminNumerote(courant));
    }
    return Ouvre(base);
}

// ---------------------------------------------------------------------------
// File journal

CJournal::CJournal(UniChemin const &chemin_, bool actif_, bool avecContournement) : chemin(chemin_)
{
    Init(actif_, avecContournement);
}

CJournal::CJournal(UniChemin const &chemin_, bool actif_, bool avecCompagnon, bool avecContournement)
    : chemin(chemin_)
{
    Init(actif_, avecContournement);
    if (avecCompagnon)
        compagnon = std::make_unique<CJournal>(UniChemin(chemin + UniChaine(u"filtre")), actif_, true);
}

CJournal::~CJournal()
{
    FermeJournal();
}

void CJournal::FermeJournal()
{
    compagnon.reset();
    if (appareil)
        appareil->Ferme();
    appareil.reset();
}

void CJournal::Init(bool ouvrir, bool avecContournement)
{
    actif = false;
    filtrage = false;
    compagnon.reset();
    appareil.reset();
    filtres.clear();
    if (!ouvrir)
        return;
    try {
        uint64_t total = std::numeric_limits<uint64_t>::max();
        int nombre = 1;
        if (avecContournement) {
            total = 10000000;
            nombre = 2;
            int valeur = 0;
            if (Contournement::LisEntier(UniChaine(u"Choix"), UniChaine(u"TailleMaxJournaux"), valeur) && valeur > 0)
                total = static_cast<uint64_t>(valeur);
            valeur = 0;
            if (Contournement::LisEntier(UniChaine(u"Choix"), UniChaine(u"NbJournaux"), valeur) && valeur > 0)
                nombre = valeur;
        }
        auto nouveau = std::make_unique<BrenmarIODeviceTailleMax>(chemin, total / static_cast<uint64_t>(nombre), nombre);
        if (RoutinesFichier::FichierExiste(chemin))
            DetruisFichier(chemin, 1);
        if (!nouveau->ChoisisFichierCourant())
            return;
        appareil = std::move(nouveau);
        actif = true;
    } catch (...) {
        appareil.reset();
        actif = false;
    }
}

bool CJournal::DonneEstActif()
{
    return actif;
}

void CJournal::Ecris(UniChaine const &texte)
{
    unsigned int longueur = 0;
    // UTF-8: a Windows code page lost every character outside it (Greek,
    // Cyrillic, most of Central Europe's letters) from the lines.
    std::unique_ptr<char[]> octets = texte.DonneCString(UniChaine::kCodageUTF8, &longueur);
    appareil->Ecris(octets.get(), longueur);
}

void CJournal::EcrisDateEtHeure()
{
    if (!actif || !appareil)
        return;
    std::lock_guard<std::recursive_mutex> garde(verrou);
    timeval maintenant {};
    ::gettimeofday(&maintenant, nullptr);
    std::tm local {};
    time_t const secondes = maintenant.tv_sec;
    ::localtime_r(&secondes, &local);
    char tampon[64];
    int const n = std::snprintf(tampon, sizeof tampon, "20%02d/%02d/%02d\t%02d:%02d:%02d.%04u\t",
                                (local.tm_year + 1900) % 100, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                local.tm_min, local.tm_sec, static_cast<unsigned>(maintenant.tv_usec / 1000));
    // Piece by piece, as the stamp's parts are written.
    appareil->Ecris(tampon, static_cast<uint64_t>(n));
}

void CJournal::LisFichierAjouteFiltre(UniChaine const &cheminFiltres)
{
    QFile f(Q(cheminFiltres));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray const tout = f.readAll();
    if (tout.isEmpty())
        return;
    QList<QByteArray> lignes = tout.split('\n');
    if (tout.endsWith('\n'))
        lignes.removeLast();
    for (QByteArray const &ligne : lignes)
        AjouteFiltre(UniChaine(QString::fromLatin1(ligne)));
}

void CJournal::AjouteFiltre(std::vector<UniChaine> motifs)
{
    for (UniChaine const &motif : motifs)
        AjouteFiltre(motif);
}

void CJournal::AjouteFiltre(UniChaine motif)
{
    // An empty pattern matches every text and would silence the journal for good.
    if (motif.EstVide())
        return;
    AjouteFiltre(QRegularExpression(Q(motif), QRegularExpression::CaseInsensitiveOption));
}

void CJournal::AjouteFiltre(QRegularExpression const &expression)
{
    filtres.push_back(expression);
    filtrage = true;
}

bool CJournal::TexteEstAFiltrer(UniChaine const &texte)
{
    QString const q = Q(texte);
    for (QRegularExpression const &filtre : filtres)
        if (filtre.match(q).hasMatch())
            return true;
    return false;
}

bool CJournal::AjouteEntree(UniChaine const &texte, bool avecDate, bool finDeLigne)
{
    return AjouteEntreeEtFiltre(filtrage, texte, avecDate, finDeLigne);
}

bool CJournal::AjouteEntreeEtFiltre(bool filtrer, UniChaine const &texte, bool avecDate, bool finDeLigne)
{
    if (!DonneEstActif())
        return false;
    std::lock_guard<std::recursive_mutex> garde(verrou);
    if (filtrer && TexteEstAFiltrer(texte))
        return false;
    if (!appareil)
        return false;
    if (!appareil->Fichier()) {
        // A change of file failed earlier: try it again before giving up.
        appareil->ApresEcriture();
        if (!appareil->Fichier())
            return false;
    }
    appareil->Fichier()->seek(appareil->Fichier()->size());
    if (avecDate)
        EcrisDateEtHeure();
    Ecris(texte);
    int const n = texte.Longueur();
    if (finDeLigne && !(n >= 2 && texte[n - 2] == u'\r' && texte[n - 1] == u'\n'))
        appareil->Ecris("\r\n", 2);
    // Each entry reaches the file at once: a journal is read after a crash.
    if (appareil->Fichier())
        appareil->Fichier()->flush();
    appareil->ApresEcriture();
    return true;
}

bool CJournal::AjouteEntreeAuDebut(UniChaine const &texte)
{
    if (!DonneEstActif())
        return false;
    std::lock_guard<std::recursive_mutex> garde(verrou);
    if (!appareil || !appareil->Fichier())
        return false;
    QFile *f = appareil->Fichier();
    f->seek(0);
    QByteArray const ancien = f->readAll();
    f->seek(0);
    Ecris(texte);
    appareil->Ecris(ancien.constData(), static_cast<uint64_t>(ancien.size()));
    f->seek(f->size());
    f->flush();
    appareil->ApresEcriture();
    return true;
}

UniChaine CJournal::AjouteBuffer(UniChaine const &texte, UniChaine const &separateur, bool avecDate,
                                 bool finDeLigne)
{
    QStringList const morceaux = Q(texte).split(Q(separateur), Qt::KeepEmptyParts, Qt::CaseSensitive);
    std::lock_guard<std::recursive_mutex> garde(verrou);
    UniChaine reste;
    for (QString const &morceau : morceaux) {
        UniChaine const m(morceau);
        if (!AjouteEntree(m, avecDate, finDeLigne)) {
            reste += m;
            reste += separateur;
        }
    }
    return reste;
}

void CJournal::AjouteUnPageDeBlanc()
{
    std::lock_guard<std::recursive_mutex> garde(verrou);
    for (int i = 0; i < 20; ++i)
        AjouteEntree(UniChaine(u"\r\n"), false, false);
}

void CJournal::VideJournal()
{
    if (!DonneEstActif())
        return;
    std::lock_guard<std::recursive_mutex> garde(verrou);
    if (appareil && appareil->Fichier())
        appareil->Fichier()->resize(0);
}

// ---------------------------------------------------------------------------
// Registry-activated journal

CJournalActivationRegistres::CJournalActivationRegistres(UniChemin const &chemin, UniChaine const &cle,
                                                         UniChaine const &nom, bool const &machine_)
    : CJournal(chemin, false, true), cheminCle(Q(cle).replace(u'/', u'\\')), nomValeur(nom), machine(machine_)
{
}

bool CJournalActivationRegistres::DonneEstActif()
{
    std::lock_guard<std::recursive_mutex> garde(verrou);
    bool const avant = CJournal::DonneEstActif();
    bool apres = avant;
    nbk::registre::CleRegistre cle;
    if (cle.Ouvre(machine ? nbk::registre::kRucheMachine : nbk::registre::kRucheUtilisateur, Q(cheminCle)) ==
        nbk::registre::kSucces) {
        UniChaine valeur;
        apres = DonneChainePourCleRegistre(cle, nomValeur, valeur) == 0 && valeur == UniChaine(u"true");
    }
    if (apres != avant) {
        FermeJournal();
        Init(apres, true);
    }
    return CJournal::DonneEstActif();
}
