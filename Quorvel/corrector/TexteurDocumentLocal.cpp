/*
 * Opens one document, a file or a text held in memory, and offers it to the corrector as a single
 * zone of text. The factory hands a description to the agent's constructor, which reads the file
 * or wraps the text, and keeps an error message instead of a document when the file cannot be
 * used. The agent and its zone share the document, so corrections made through the zone are what
 * the saving methods later write. A failed opening leaves both pointers null: methods that need
 * the document test for it, and EtablisLien reports the failure.
 */
#include "Quorvel/corrector/TexteurDocumentLocal.h"

#include <atomic>
#include <cstddef>
#include <string_view>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTextCursor>
#include <QThread>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "libguikit/composites/ImageCommune.h"

Q_LOGGING_CATEGORY(lcDocumentLocal, "quorvel.document.local")

namespace {

// The static is built at the first call, so the hook can be set whatever the order in which
// globals are initialised. It starts empty, and EnregistreDocument then falls back on the dialog.
TexteurDocumentLocal::ChoixFichier &ChoixFichierDocumentLocal()
{
    static TexteurDocumentLocal::ChoixFichier choix;
    return choix;
}

std::optional<QString> ChoisisFichierParDialogue(QString const &nomPropose)
{
    // A cancelled dialog answers with an empty string, which becomes nullopt so that it cannot be
    // taken for a path.
    QString const choisi = QFileDialog::getSaveFileName(
        nullptr, QString(TraduisTexteQuorvel("Enregistrer le document")), QDir::home().filePath(nomPropose),
        QString(TraduisTexteQuorvel("Textes (*.txt);;Tous les fichiers (*)")));
    if (choisi.isEmpty())
        return std::nullopt;
    return choisi;
}

// The zones and the controller may outlive the agent on another thread's
// queue: the document goes on its own thread.
std::shared_ptr<DTexteDocument> PartageDocument(DTexteDocument *document)
{
    // Whichever owner drops the last reference, on whatever thread, the document goes through
    // DetruisSurSonFil rather than a plain delete.
    return std::shared_ptr<DTexteDocument>(document, &DTexteDocument::DetruisSurSonFil);
}

// Untitled texts have no path to tell them apart, so each takes a number: "DocumentLocal:1", then
// "DocumentLocal:2". The atomic increment keeps two threads from getting the same one.
UniChaine IdentifiantSansTitre()
{
    static std::atomic<int> compteur{0};
    return UniChaine(QStringLiteral("DocumentLocal:%1").arg(++compteur));
}

// A surrogate without its pair is half a character that no encoding writes:
// the replacement character stands in for it.
QString SansSurrogatsIsoles(QString texte)
{
    // The extra increment steps over a valid pair whole; without it the low half would look
    // isolated at the next turn and be replaced. "a", D83D, "b" becomes "a", FFFD, "b", while D83D
    // followed by DE00 stays. One unit replaces one unit, so the length does not change.
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar const c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            texte[i] = QChar::ReplacementCharacter;
    }
    return texte;
}

QString Message(std::string_view identifiant, QString const &fichier)
{
    return QString(FormateTexteQuorvel(identifiant, UniChaine(QFileInfo(fichier).fileName())));
}

} // namespace

// ---- The zone ----

ZoneDocumentLocal::ZoneDocumentLocal(std::shared_ptr<DTexteDocument> d, UniChaine id)
    : document(std::move(d)), identifiant(std::move(id))
{
}

ZoneDocumentLocal::~ZoneDocumentLocal() = default;

TexteZone ZoneDocumentLocal::DonneTexteAvecAttributs() const
{
    // Read again after every write: a book's 2,000,000 characters are
    // copied as they are, rather than through UTF-8 and back. Only a text
    // holding a lone surrogate, which that round trip replaces, takes it.
    QString const texte = document->DonneTexte();
    if (texte.isValidUtf16())
        return TexteZone(nbk::ChaineN(
            std::u16string_view(reinterpret_cast<char16_t const *>(texte.utf16()), static_cast<std::size_t>(texte.size()))));
    return TexteZone(nbk::ChaineN(texte));
}

// Qt also counts the paragraph separator that ends a document, which is not part of the text:
// "abc" counts 4 and gives 3, an empty document counts 1 and gives 0.
uint32_t ZoneDocumentLocal::DonneLongueur() const { return static_cast<uint32_t>(document->characterCount() - 1); }

// Edits nothing: it answers whether a correction could go in, which takes a writable document and
// an unchanged context. The correction's own range is ignored.
bool ZoneDocumentLocal::AppliqueCorrection(int, int, int, UniChaine const &texteContexte, int debutContexte,
                                           int finContexte, bool)
{
    if (document->EstLectureSeule())
        return false;
    return document->TexteEntreEst(debutContexte, finContexte, texteContexte);
}

// An empty context skips the comparison, and the edit then relies on the caller's offsets alone.
// When the context no longer matches, the document is left untouched.
bool ZoneDocumentLocal::CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte,
                                            UniChaine const &texteContexte, int debutContexte, int finContexte, bool)
{
    // The document changed behind the corrector (another view of it): the
    // edit would land on text the user never saw there.
    if (!texteContexte.EstVide() && !document->TexteEntreEst(debutContexte, finContexte, texteContexte))
        return false;
    return document->RemplaceTexte(debut, fin, nouveauTexte);
}

// ---- The agent ----

void TexteurDocumentLocal::MetsChoixFichierEnregistrement(ChoixFichier choix)
{
    ChoixFichierDocumentLocal() = std::move(choix);
}

void TexteurDocumentLocal::InscrisFabrique()
{
    Appli::InscrisFabriqueAgent(UniChaine(kIdDocument), [](InfosInterfaceTexteur const &infos) {
        return std::unique_ptr<InterfaceQuorvelAgentTexteur>(std::make_unique<TexteurDocumentLocal>(infos));
    });
}

// A non-empty texteSource is what makes the constructor open a file; an empty path would give an
// untitled text instead.
InfosInterfaceTexteur TexteurDocumentLocal::InfosFichier(QString const &fichier)
{
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(kIdDocument);
    infos.module = 1;
    infos.texteSource = UniChaine(fichier);
    return infos;
}

// texteSource stays empty, which sends the constructor to its in-memory branch. An empty text is
// accepted and gives an empty untitled document.
InfosInterfaceTexteur TexteurDocumentLocal::InfosTexte(QString const &texte)
{
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(kIdDocument);
    infos.module = 1;
    infos.mot = UniChaine(SansSurrogatsIsoles(texte));
    return infos;
}

// canonicalFilePath is empty for a file that does not exist, so the path is then only made
// absolute and cleaned: "/a/./b/../c.txt" gives "/a/c.txt". OuvreFichier can still name the
// missing file in its message.
QString TexteurDocumentLocal::CheminCanonique(QString const &fichier)
{
    QFileInfo const info(fichier);
    QString const canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

// Ends in one of two states: document and zone both set, or both null with erreurOuverture filled.
TexteurDocumentLocal::TexteurDocumentLocal(InfosInterfaceTexteur const &infos)
    : InterfaceTexteur(UniChaine(kIdDocument)), InterfaceAgentTexteur(UniChaine(kIdDocument)),
      AgentTexteurQuorvelEtendu(UniChaine(kIdDocument))
{
    MetsInfos(infos);
    if (!infos.texteSource.EstVide()) {
        OuvreFichier(QString(infos.texteSource));
        return;
    }
    // Cleaned here as well, since infos may have been filled without InfosTexte; a text already
    // cleaned comes through unchanged.
    document = PartageDocument(new DTexteDocument(SansSurrogatsIsoles(QString(infos.mot)), nullptr));
    zone = std::make_shared<ZoneDocumentLocal>(document, IdentifiantSansTitre());
}

TexteurDocumentLocal::~TexteurDocumentLocal() = default;

void TexteurDocumentLocal::OuvreFichier(QString const &fichier)
{
    // The size is tested before the document is built, so an oversized file is refused without
    // being read. A file of exactly kTailleMaxFichier bytes passes.
    QString const chemin = CheminCanonique(fichier);
    QFileInfo const info(chemin);
    if (!info.exists())
        erreurOuverture = Message("Le fichier «\u00a0{1}\u00a0» est introuvable.", chemin);
    else if (info.isDir())
        erreurOuverture = Message("«\u00a0{1}\u00a0» est un dossier, pas un fichier.", chemin);
    else if (info.size() > DTexteDocument::kTailleMaxFichier)
        erreurOuverture = Message("Le fichier «\u00a0{1}\u00a0» est trop volumineux pour être corrigé.", chemin);
    if (!erreurOuverture.isEmpty())
        return;
    // Held in a local until the last test passes: a refused document is dropped on return and
    // never reaches the agent's fields.
    auto lu = PartageDocument(new DTexteDocument(UniChemin(UniChaine(chemin)), nullptr, UniChemin()));
    if (!lu->EstCharge())
        erreurOuverture = Message("Le fichier «\u00a0{1}\u00a0» ne peut pas être lu.", chemin);
    else if (lu->DonneTexte().contains(QChar(u'\0')))
        erreurOuverture = Message("Le fichier «\u00a0{1}\u00a0» n’est pas un fichier texte.", chemin);
    else if (lu->DecodageAvecPertes())
        // Writing it back would replace what could not be decoded.
        erreurOuverture =
            Message("Le fichier «\u00a0{1}\u00a0» contient des octets que son encodage ne permet pas de lire.", chemin);
    if (!erreurOuverture.isEmpty())
        return;
    document = std::move(lu);
    zone = std::make_shared<ZoneDocumentLocal>(document, UniChaine(chemin));
}

bool TexteurDocumentLocal::EstSansTitre() const { return document != nullptr && document->EstEnMemoire(); }

bool TexteurDocumentLocal::EtablisLien(UniChaine const &, UniChaine const &, int)
{
    if (document == nullptr) {
        qCWarning(lcDocumentLocal).noquote() << "document not opened:" << QString(DonneInfos()->texteSource);
        return false;
    }
    return true;
}

// An agent whose file failed to open also answers "Sans titre", so the name alone does not tell an
// untitled text from a failure.
UniChaine TexteurDocumentLocal::DonneNomDocument()
{
    if (document == nullptr || document->EstEnMemoire())
        return UniChaine(TraduisTexteQuorvel("Sans titre"));
    return UniChaine(QFileInfo(QString(document->DonneFichier())).fileName());
}

UniChemin TexteurDocumentLocal::DonneCheminDocument()
{
    if (document == nullptr || document->EstEnMemoire())
        return UniChemin();
    return document->DonneFichier();
}

void TexteurDocumentLocal::DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &)
{
    RafraichisZonesDeTexte(zones);
}

void TexteurDocumentLocal::RafraichisZonesDeTexte(ListeZonesDeTexte &zones)
{
    // The zone is added to whatever the list already holds; after a failed opening nothing is
    // added.
    if (zone)
        zones.push_back(zone);
}

// Callers can tell two refusals apart: a cancelled choice returns false with echecsEnregistrement
// empty, a failed write returns false with the path in it.
bool TexteurDocumentLocal::EnregistreDocument(int i)
{
    echecsEnregistrement.clear();
    if (i != 0 || document == nullptr)
        return false;
    bool enregistre = false;
    QString cible = QString(document->DonneFichier());
    if (document->EstEnMemoire()) {
        QString const propose = QString(TraduisTexteQuorvel("Sans titre")) + QStringLiteral(".txt");
        std::optional<QString> const choisi =
            ChoixFichierDocumentLocal() ? ChoixFichierDocumentLocal()(propose) : ChoisisFichierParDialogue(propose);
        // A cancelled dialog writes nothing and keeps the text.
        if (!choisi || choisi->isEmpty())
            return false;
        cible = QFileInfo(*choisi).absoluteFilePath();
        enregistre = document->SauveSous(UniChemin(UniChaine(cible)));
    } else {
        enregistre = document->Sauve();
    }
    if (!enregistre) {
        qCWarning(lcDocumentLocal).noquote() << "document not saved:" << cible;
        echecsEnregistrement << cible;
    }
    return enregistre;
}

// An unmodified document counts as saved, so an untouched untitled text does not bring up the
// dialog.
bool TexteurDocumentLocal::EnregistreTousLesDocuments()
{
    echecsEnregistrement.clear();
    if (document == nullptr || !document->isModified())
        return true;
    return EnregistreDocument(0);
}

UniChaine TexteurDocumentLocal::DonneNomDocumentIndex(int i)
{
    return EstIndexDocumentValide(i) ? DonneNomDocument() : UniChaine();
}

UniChemin TexteurDocumentLocal::DonneCheminDocumentIndex(int i)
{
    return EstIndexDocumentValide(i) ? DonneCheminDocument() : UniChemin();
}

int TexteurDocumentLocal::DonneCodeDocumentIndex(int i)
{
    return EstIndexDocumentValide(i) ? int(document->DonneEncodage()) : int(RoutinesEncodage::kInconnu);
}

bool TexteurDocumentLocal::DocumentEstVerrouille(int i) { return EstIndexDocumentValide(i) && document->EstLectureSeule(); }

bool TexteurDocumentLocal::DocumentEstModifie(int i) { return EstIndexDocumentValide(i) && document->isModified(); }

// Counts documents with unsaved changes, not open ones: an open, unmodified document gives 0.
int TexteurDocumentLocal::DonneNbDocuments() { return DocumentEstModifie(0) ? 1 : 0; }

UniChaine TexteurDocumentLocal::DonneResumeDocuments() { return DocumentEstModifie(0) ? DonneNomDocument() : UniChaine(); }

// The early returns leave changement as it was, so DocumentAChange does not announce a text that
// was never reread.
bool TexteurDocumentLocal::AnnuleModificationsDocument(int i)
{
    if (!EstIndexDocumentValide(i))
        return false;
    // A file gone or unreadable cannot give its text back: the user's stays.
    if (!document->EstEnMemoire()) {
        QFileInfo const info(QString(document->DonneFichier()));
        if (!info.isFile() || !info.isReadable())
            return false;
    }
    bool const relu = document->Recharge();
    // The corrector reads the text again.
    changement = true;
    return relu;
}

void TexteurDocumentLocal::DonneIconeTexteur(ImageCommune &image)
{
    image.Prends(UniChaine(u":/Images/iconeOngletDocument.svg"));
}
