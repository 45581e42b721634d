/*
 * Loads the XML override file into a nested map held by a single shared store, and answers keyed
 * lookups from it. The constructor decodes and parses the bytes and Structure turns the result
 * into the map; a file that can't be read or parsed leaves the store without a document, and every
 * read then fails. One mutex guards creation, destruction and access to the store pointer, another
 * guards the per-thread stacks of read cursors. LisBool and LisEntier look straight into the map,
 * while the string reads go through a cursor that FinisLectureXyzMultiple must close. The free
 * functions at the end forward to the store.
 */
#include "libcorekit/markup/Contournement.h"

#include <cstdlib>
#include <string>

#include <QFile>

#include "libcorekit/markup/CMarkupArchive.h"

ContournementWin *ContournementWin::singleton = nullptr;
// Creations not yet matched by a destruction. A store made on demand by Singleton() isn't counted.
int ContournementWin::nombreDeReferences = 0;
bool ContournementWin::monAfficheAssertion = false;

namespace {

std::recursive_mutex &VerrouSingleton()
{
    // Built on first use, so the lock is ready even for callers that run during static
    // initialisation.
    static std::recursive_mutex verrou;
    return verrou;
}

// Builds the read-only form of a parsed override file: for each section (its
// first element only), each key's texts in document order.
std::shared_ptr<ContournementWin::Sections const> Structure(CMarkupArchive &archive)
{
    auto sections = std::make_shared<ContournementWin::Sections>();
    archive.ResetPos();
    if (archive.FindElem(QStringLiteral("Config"))) {
        int const racine = archive.DonnePos();
        // Positions are integers and 0 ends a sibling walk, here and in the key loop.
        for (int s = archive.PremierEnfant(racine); s != 0; s = archive.Suivant(s)) {
            QString const nomSection = archive.Nom(s);
            // A repeated section is skipped whole, not merged: a key present only in the second
            // element is never seen.
            if (sections->count(nomSection) != 0)
                continue;
            ContournementWin::Cles &cles = (*sections)[nomSection];
            for (int c = archive.PremierEnfant(s); c != 0; c = archive.Suivant(c))
                cles[archive.Nom(c)].push_back(archive.Texte(c));
        }
    }
    return sections;
}

} // namespace

ContournementWin::ContournementWin() = default;

ContournementWin::ContournementWin(UniChaine const &chemin)
{
    QFile fichier(static_cast<QString>(chemin));
    if (!fichier.open(QIODevice::ReadOnly))
        return;
    QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        return;
    if (octets.isEmpty()) {
        // An empty file is a valid, empty document: every read finds nothing.
        document = std::make_shared<Sections const>();
        return;
    }
    // The text ends at the first NUL byte; anything after it is dropped before decoding.
    qsizetype const zero = octets.indexOf('\0');
    if (zero >= 0)
        octets.truncate(zero);
    // The file is Windows-1252 text whatever its declaration says; only a file
    // saved with a UTF-8 byte-order mark is taken as UTF-8, since the mark alone
    // would otherwise make the whole file unreadable.
    bool const utf8 = octets.startsWith("\xEF\xBB\xBF");
    if (utf8)
        octets.remove(0, 3);
    QString const texte = static_cast<QString>(
        UniChaine(octets.constData(), utf8 ? UniChaine::kCodageUTF8 : UniChaine::kCodageWinLatin1,
                  static_cast<int>(octets.size())));
    CMarkupArchive archive(CMarkupArchive::ArchiveModeCreate);
    // On malformed XML the document pointer stays null, which is how ADocument() tells a failed
    // load from an empty file.
    if (!archive.SetDoc(texte))
        return;
    document = Structure(archive);
}

ContournementWin::~ContournementWin()
{
    if (singleton == this)
        singleton = nullptr;
}

void ContournementWin::CreeContournementWin(UniChaine const &chemin)
{
    std::lock_guard<std::recursive_mutex> verrou(VerrouSingleton());
    // Counted even if the load below fails, so each creation needs its own destruction.
    ++nombreDeReferences;
    // A store that already has a document is kept and the new path is ignored. One without a
    // document, after a failed load or an on-demand creation, is replaced.
    if (singleton != nullptr && singleton->ADocument())
        return;
    delete singleton;
    singleton = nullptr;
    singleton = new ContournementWin(chemin);
}

void ContournementWin::DetruitContournement()
{
    std::lock_guard<std::recursive_mutex> verrou(VerrouSingleton());
    // An unmatched destruction must not leave the count below 0, or a later
    // creation would no longer keep its store alive.
    if (nombreDeReferences > 0)
        --nombreDeReferences;
    // After two creations, the first destruction takes the count from 2 to 1 and keeps the store;
    // the second reaches 0 and deletes it.
    if (nombreDeReferences > 0)
        return;
    delete singleton;
    singleton = nullptr;
}

bool ContournementWin::EstValide()
{
    std::lock_guard<std::recursive_mutex> verrou(VerrouSingleton());
    return singleton != nullptr && singleton->ADocument();
}

ContournementWin *ContournementWin::Singleton()
{
    std::lock_guard<std::recursive_mutex> verrou(VerrouSingleton());
    if (singleton == nullptr)
        singleton = new ContournementWin();
    return singleton;
}

void ContournementWin::MetsAfficheAssertion(bool afficher)
{
    monAfficheAssertion = afficher;
}

bool ContournementWin::DonneAfficheAssertion()
{
    return monAfficheAssertion;
}

// The result points into the document, so it lives only as long as the store. A non-null result
// has at least one value, which lets callers use front() unchecked.
std::vector<QString> const *ContournementWin::Valeurs(UniChaine const &section, UniChaine const &cle) const
{
    if (!document)
        return nullptr;
    auto const s = document->find(static_cast<QString>(section));
    if (s == document->end())
        return nullptr;
    auto const c = s->second.find(static_cast<QString>(cle));
    if (c == s->second.end() || c->second.empty())
        return nullptr;
    return &c->second;
}

ContournementWin::Pile &ContournementWin::PileCourante()
{
    // Inserts an empty stack for a thread's first read, so the caller must hold verrouPiles.
    return piles[std::this_thread::get_id()];
}

bool ContournementWin::LisBool(UniChaine const &section, UniChaine const &cle, bool &valeur)
{
    std::vector<QString> const *v = Valeurs(section, cle);
    if (v == nullptr)
        return false;
    QString const &texte = v->front();
    if (texte == QStringLiteral("1")) {
        valeur = true;
        return true;
    }
    // Only a missing key leaves valeur untouched: "0" gives false and success, while any other
    // text, such as "true", gives false and failure.
    valeur = false;
    return texte == QStringLiteral("0");
}

bool ContournementWin::LisEntier(UniChaine const &section, UniChaine const &cle, int &valeur)
{
    std::vector<QString> const *v = Valeurs(section, cle);
    if (v == nullptr)
        return false;
    bool ok = false;
    // The whole text must be a decimal number that fits an int: "12abc" fails here, whereas
    // LisEnt4Multiple reads it as 12.
    valeur = v->front().toInt(&ok, 10);
    return ok;
}

bool ContournementWin::LisStrMultiple(UniChaine const &section, UniChaine const &cle, UniChaine &valeur)
{
    if (!document)
        return false;
    std::lock_guard<std::mutex> verrou(verrouPiles);
    Pile &pile = PileCourante();
    bool ouverteVide = false;
    if (pile.empty()) {
        pile.emplace_back();
        ouverteVide = true;
    }
    // A different section or key opens a new cursor on top of the current one. The blank entry
    // just added to an empty stack is reused, so one read never takes two levels.
    if (pile.back().section != section || pile.back().cle != cle) {
        if (!ouverteVide)
            pile.emplace_back();
        LectureMultiple &lecture = pile.back();
        lecture.section = section;
        lecture.cle = cle;
        lecture.index = 0;
        lecture.valeurs.clear();
        if (std::vector<QString> const *v = Valeurs(section, cle))
            for (QString const &t : *v)
                lecture.valeurs.emplace_back(t);
        lecture.nombre = static_cast<int>(lecture.valeurs.size());
    }
    LectureMultiple &lecture = pile.back();
    // With two values, calls move index from 0 to 1 to 2 and the third fails. The exhausted cursor
    // stays on the stack, so further calls keep failing until it is closed.
    if (lecture.index < lecture.nombre) {
        valeur = lecture.valeurs[static_cast<std::size_t>(lecture.index)];
        ++lecture.index;
        return true;
    }
    return false;
}

bool ContournementWin::LisStr(UniChaine const &section, UniChaine const &cle, UniChaine &valeur)
{
    bool const trouve = LisStrMultiple(section, cle, valeur);
    // Closed even when nothing was found, because a missing key also leaves a cursor. A multiple
    // read of another key under way in this thread then resumes at its own index.
    FinisLectureXyzMultiple();
    return trouve;
}

bool ContournementWin::LisEnt4Multiple(UniChaine const &section, UniChaine const &cle, int &valeur)
{
    UniChaine texte;
    if (!LisStrMultiple(section, cle, texte))
        return false;
    unsigned int longueur = 0;
    std::unique_ptr<char[]> octets = texte.DonneCString(UniChaine::kCodageWinLatin1, &longueur);
    // Text with no leading number gives 0 and still counts as found, so a loop over the values
    // doesn't stop early.
    valeur = octets ? static_cast<int>(std::strtol(octets.get(), nullptr, 10)) : 0;
    return true;
}

void ContournementWin::FinisLectureXyzMultiple()
{
    std::lock_guard<std::mutex> verrou(verrouPiles);
    auto const it = piles.find(std::this_thread::get_id());
    if (it == piles.end())
        return;
    if (!it->second.empty())
        it->second.pop_back();
    // Dropping the empty stack keeps the map from growing with every thread that has ever read.
    if (it->second.empty())
        piles.erase(it);
}

namespace Contournement {

void CreeContournement(UniChaine const &chemin)
{
    ContournementWin::CreeContournementWin(chemin);
}

void DetruitContournement()
{
    ContournementWin::DetruitContournement();
}

bool EstValide()
{
    return ContournementWin::EstValide();
}

bool LisBool(UniChaine const &section, UniChaine const &cle, bool &valeur)
{
    // Reading before any creation is allowed: Singleton() then makes a store without a document,
    // and the read answers false.
    return ContournementWin::Singleton()->LisBool(section, cle, valeur);
}

bool LisEntier(UniChaine const &section, UniChaine const &cle, int &valeur)
{
    return ContournementWin::Singleton()->LisEntier(section, cle, valeur);
}

bool LisStr(UniChaine const &section, UniChaine const &cle, UniChaine &valeur)
{
    return ContournementWin::Singleton()->LisStr(section, cle, valeur);
}

void MetsAfficheAssertion(bool afficher)
{
    ContournementWin::MetsAfficheAssertion(afficher);
}

} // namespace Contournement
