/*
 * Keeps favourites in memory as two default lists and two sequences of named lists, and mirrors
 * them in one JSON document. A change alters a list, then goes through Sauvegarde, which marks a
 * write as due and groups it with others behind a one-shot timer. When the timer fires, the text
 * is made on the controller's thread and stored by a background task. Received or imported content
 * is parsed into separate objects before it reaches the lists. Equality and its hash decide what
 * counts as a duplicate. The lists have no lock, so changes belong on the controller's thread.
 */
#include "Quorvel/favourites-model/CtrlFavoris.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QThread>
#include <QTimer>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/engine/ContextePerso.h"

using json = nlohmann::json;

namespace {

// A borrowed pointer: whoever installs the controller keeps owning it, and the controller's
// destructor clears the pointer.
CtrlFavoris *installe = nullptr;

constexpr char16_t kNotifDictionnaires[] = u"ChangementFavorisDictionnairesNotification";
constexpr char16_t kNotifGuides[] = u"ChangementFavorisGuidesNotification";
constexpr char16_t kNotifListe[] = u"ChangementListeFavorisNotification";
constexpr char16_t kNotifDonnees[] = u"ChangementDonneesFavorisNotification";
constexpr char16_t kNotifDonneesInterne[] = u"ChangementDonneesFavorisNotificationInterne";

// Names longer than this are cut.
constexpr int kLongueurNomMax = 256;

void Publie(char16_t const *sujet) { GestionnaireNotifications::Instance()->PublieNotification(UniChaine(sujet)); }

void Journalise(QString const &texte)
{
    if (JournalAbs *j = PreteBoiteNoire())
        j->AjouteEntree(UniChaine(texte), true, true);
}

// Lengths count UTF-16 units, not characters, and the limit must be at least 1. With a limit of
// 256 and a surrogate pair that starts on the 256th unit, 255 units are kept and the pair goes
// whole.
UniChaine Coupe(UniChaine const &nom, int longueurMax = kLongueurNomMax)
{
    QString q = QString(nom);
    if (q.size() <= longueurMax)
        return nom;
    int n = longueurMax;
    // A pair cut in its middle would leave half a character.
    if (q.at(n - 1).isHighSurrogate())
        --n;
    return UniChaine(q.left(n));
}

// The family a favourite belongs to: guide articles, or the dictionaries.
bool EstArticle(Favori const &f) { return f.type == kFavoriArticle; }

// Null stands for a missing member and for a value that is no object, so callers need not test the
// shape first. The pointer refers into the given value and lives no longer than it.
json const *Membre(json const &objet, char const *cle)
{
    if (!objet.is_object())
        return nullptr;
    auto const it = objet.find(cle);
    return it == objet.end() ? nullptr : &*it;
}

// The version member refuses the document when there is one that cannot be
// read (not a string, or a version this program does not know).
bool VersionRefusee(json const &document)
{
    // A document without this member is accepted, as is a value that is no object: other checks
    // deal with its shape.
    json const *v = Membre(document, "version");
    if (v == nullptr)
        return false;
    std::optional<UniChaine> const texte = json_favoris::Chaine(*v);
    return !texte || !EstVersionFavorisSupportee(*texte);
}

// The view borrows the array's bytes. A temporary such as texte.trimmed() lasts until the end of
// the full expression, long enough to be parsed there but not for the view to be stored.
std::string_view Octets(QByteArray const &texte) { return {texte.constData(), static_cast<std::size_t>(texte.size())}; }

QByteArray OctetsDe(nbk::TamponMemoire const &tampon)
{
    // The bytes are copied, so the array does not depend on the buffer afterwards.
    auto const *p = reinterpret_cast<char const *>(tampon.PreteDonneesBrutes());
    return p != nullptr ? QByteArray(p, static_cast<qsizetype>(tampon.Taille())) : QByteArray();
}

DErreur ErreurFavoris(int code, UniChaine const &message = UniChaine())
{
    if (message.EstVide())
        return DErreur(kDomaineFavoris, code);
    DErreur::Details details;
    details[eCleMessage] = message;
    return DErreur(kDomaineFavoris, code, details);
}

// Appends the favourites the list accepts and does not hold yet, in order;
// the number appended. Linear in the list and the favourites (but for a
// bucket of searches of one language).
std::size_t AjouteSansDoublons(CtrlFavoris::ListeFavoris &liste, std::vector<FavoriPtr> const &favoris)
{
    // The hash narrows the search and EstEgal decides, which works as long as equal favourites
    // have equal hashes. The bare pointers stay valid because the shared pointers in the list and
    // in the argument hold the objects during the call.
    std::unordered_multimap<std::size_t, Favori const *> index;
    index.reserve(liste.favoris.size() + favoris.size());
    for (FavoriPtr const &f : liste.favoris)
        if (f)
            index.emplace(DonneHachageEgalite(*f), f.get());
    std::size_t ajoutes = 0;
    for (FavoriPtr const &f : favoris) {
        if (!f || !liste.Accepte(*f))
            continue;
        std::size_t const cle = DonneHachageEgalite(*f);
        auto const [debut, fin] = index.equal_range(cle);
        if (std::any_of(debut, fin, [&](auto const &e) { return e.second->EstEgal(*f); }))
            continue;
        liste.favoris.push_back(f);
        // Indexing each addition also drops repeats within the given favourites: A, B, A into an
        // empty list adds A and B and returns 2.
        index.emplace(cle, f.get());
        ++ajoutes;
    }
    return ajoutes;
}

void EcrisFavoris(std::string &s, std::vector<FavoriPtr> const &favoris)
{
    s += '[';
    // A flag rather than the index decides on the comma: null entries are skipped, and a null
    // first entry would otherwise leave a comma right after the bracket.
    bool premier = true;
    for (FavoriPtr const &f : favoris) {
        if (!f)
            continue;
        if (!premier)
            s += ',';
        premier = false;
        f->EcrisJson(s);
    }
    s += ']';
}

// Removes from the list, for each favourite given in turn, the first one
// equal to it not removed yet; the number found. One pass over the list
// whatever the number removed, and the list's order kept.
std::size_t RetireSansRecherche(CtrlFavoris::ListeFavoris &liste, std::vector<FavoriPtr> const &favoris)
{
    std::vector<FavoriPtr> &l = liste.favoris;
    std::unordered_multimap<std::size_t, std::size_t> index;
    index.reserve(l.size());
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i])
            index.emplace(DonneHachageEgalite(*l[i]), i);
    std::vector<bool> retire(l.size(), false);
    std::size_t trouves = 0;
    for (FavoriPtr const &f : favoris) {
        if (!f)
            continue;
        auto const [debut, fin] = index.equal_range(DonneHachageEgalite(*f));
        // The index gives equal entries in no promised order, so the smallest position not yet
        // taken is searched for. In the list A, B, A, a first request for A takes position 0, a
        // second takes 2 and a third finds nothing.
        std::size_t premier = l.size();
        for (auto it = debut; it != fin; ++it)
            if (it->second < premier && !retire[it->second] && l[it->second]->EstEgal(*f))
                premier = it->second;
        if (premier < l.size()) {
            retire[premier] = true;
            ++trouves;
        }
    }
    if (trouves > 0) {
        // Kept entries slide left over the removed ones: taking B out of A, B, C moves C to
        // position 1 and cuts the size to 2. Before the first removal i equals j and an entry is
        // moved onto itself, which leaves a shared pointer unchanged.
        std::size_t j = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (!retire[i])
                l[j++] = std::move(l[i]);
        l.resize(j);
    }
    return trouves;
}

} // namespace

// ---- Free functions ----

bool EstVersionFavorisSupportee(UniChaine const &version)
{
    // The part before the first dot decides: "1.0" and "1.9" both give 1 and are accepted, "2.0"
    // gives 2 and is refused. Without a dot the whole text is taken, and a text that starts with
    // no number is refused.
    std::string const texte = json_favoris::EnUtf8(version);
    std::string const tete = texte.substr(0, texte.find('.'));
    char const *debut = tete.c_str();
    char *fin = nullptr;
    // strtoll sets errno on overflow but does not clear it on success: a value left by an earlier
    // call would refuse a good version.
    errno = 0;
    long long const n = std::strtoll(debut, &fin, 10);
    if (fin == debut || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return false;
    return n < 2;
}

UniChaine EchappeChampCsv(UniChaine texte)
{
    QString q = QString(texte);
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too. The text a"b becomes "a""b", and =1+1 becomes "'=1+1".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // A spreadsheet runs a cell that begins with one of these as a formula:
    // the apostrophe keeps it text.
    bool const formule = !q.isEmpty() && (q[0] == QLatin1Char('=') || q[0] == QLatin1Char('+') ||
                                          q[0] == QLatin1Char('-') || q[0] == QLatin1Char('@'));
    if (formule)
        return UniChaine(QStringLiteral("\"'%1\"").arg(q));
    if (q.contains(QLatin1Char('"')) || q.contains(QLatin1Char(',')))
        q = QStringLiteral("\"%1\"").arg(q);
    return UniChaine(q);
}

CtrlFavoris *DonneCtrlFavoris() { return installe; }

void InstalleCtrlFavoris(CtrlFavoris *ctrl) { installe = ctrl; }

std::unique_ptr<CtrlFavoris> CreeCtrlFavorisSur(ContextePerso *contexte, QString const &chemin)
{
    return std::make_unique<CtrlFavoris>(contexte, std::make_shared<synchro::FichierFavoris>(chemin));
}

// ---- ListeFavoris ----

CtrlFavoris::ListeFavoris::ListeFavoris(eLangue l, UniChaine n, eTypeListeFavoris t)
    : langue(l), nom(std::move(n)), type(t)
{
}

bool CtrlFavoris::ListeFavoris::Accepte(Favori const &favori) const
{
    // The test is on articles alone: every other kind of favourite goes to the lists that are not
    // article lists.
    return EstArticle(favori) ? type == eListeArticles : type != eListeArticles;
}

bool CtrlFavoris::ListeFavoris::Contient(Favori const &favori) const
{
    // A word, what a menu asks most, equals a word of the same key: the loop
    // reads each favourite's exact type and key without a virtual call.
    if (typeid(favori) == typeid(MotFavori))
        return ContientMot(static_cast<MotFavori const &>(favori).idMot.Texte());
    // The shortcut above needs the exact type, since a class derived from MotFavori could define
    // equality differently. Such a favourite and the other kinds are compared one by one here.
    return std::any_of(favoris.begin(), favoris.end(), [&](FavoriPtr const &f) { return f && f->EstEgal(favori); });
}

bool CtrlFavoris::ListeFavoris::ContientMot(std::u16string const &cle) const
{
    // A menu asks each time it opens: the check that the index is still the
    // list's reads two arrays of pointers, not every favourite.
    bool const valable = indexFait && indexeSur.size() == favoris.size() &&
                         std::equal(favoris.begin(), favoris.end(), indexeSur.begin(),
                                    [](FavoriPtr const &a, FavoriPtr const &b) { return a.get() == b.get(); });
    if (!valable) {
        // The copy holds shared pointers, not bare addresses: an indexed favourite cannot be freed
        // and its address reused by another one, which would make an outdated index look current.
        // The cache is written from a const method, so two threads must not ask the same list at
        // once.
        indexeSur = favoris;
        clesMots.clear();
        clesMots.reserve(favoris.size());
        // A word equals a word of the same key, whatever else it holds.
        for (FavoriPtr const &f : favoris)
            if (f && typeid(*f) == typeid(MotFavori))
                clesMots.insert(static_cast<MotFavori const &>(*f).idMot.Texte());
        indexFait = true;
    }
    return clesMots.count(cle) != 0;
}

bool CtrlFavoris::ListeFavoris::Ajoute(FavoriPtr const &favori)
{
    // The null test must come first because the two others dereference the pointer. This changes
    // the list in memory and announces it; saving is left to the controller's methods.
    if (!favori || !Accepte(*favori) || Contient(*favori))
        return false;
    favoris.push_back(favori);
    PublieChangement();
    return true;
}

bool CtrlFavoris::ListeFavoris::Retire(Favori const &favori)
{
    auto const it = std::find_if(favoris.begin(), favoris.end(), [&](FavoriPtr const &f) { return f->EstEgal(favori); });
    if (it == favoris.end())
        return false;
    favoris.erase(it);
    PublieChangement();
    return true;
}

// Announces nothing by itself: FusionneDonneesLocales merges all lists first and then publishes
// once for everything.
void CtrlFavoris::ListeFavoris::Fusionne(std::vector<FavoriPtr> const &autres) { AjouteSansDoublons(*this, autres); }

void CtrlFavoris::ListeFavoris::PublieChangement() const
{
    // The flag is lowered while many favourites are added in a row, and for the temporary list of
    // an export, which no view shows.
    if (publieNotifications)
        Publie(type != eListeMots ? kNotifGuides : kNotifDictionnaires);
}

bool CtrlFavoris::ListeFavoris::Renomme(UniChaine const &nouveau)
{
    // Clashes with other lists are not looked for here, and the name is compared before it is cut:
    // RenommeListe handles both cases before it calls this.
    if (nouveau.EstVide() || nouveau.Egal(nom))
        return false;
    nom = Coupe(nouveau);
    Publie(kNotifListe);
    return true;
}

std::vector<FavoriPtr> CtrlFavoris::ListeFavoris::DonneFavoris(bool trie) const
{
    // Sorting a copy leaves the list's own order alone, which DeplaceFavoris sets and the file
    // keeps.
    std::vector<FavoriPtr> copie = favoris;
    if (trie)
        std::sort(copie.begin(), copie.end(), CompareFavorisParVedette);
    return copie;
}

bool CtrlFavoris::ListeFavoris::MemeIdentite(ListeFavoris const &autre) const
{
    // Identity is made of values, not of the object's address. The two default lists share their
    // language and their name, so the type is what tells them apart.
    return langue == autre.langue && type == autre.type && nom.Egal(autre.nom);
}

json CtrlFavoris::ListeFavoris::DonneJson() const
{
    json tableau = json::array();
    for (FavoriPtr const &f : favoris)
        tableau.push_back(f->DonneJson());
    json objet = json::object();
    objet["favoris"] = std::move(tableau);
    objet["langue"] = static_cast<int32_t>(langue);
    objet["nom"] = json_favoris::EnUtf8(nom);
    objet["type"] = static_cast<int32_t>(type);
    return objet;
}

void CtrlFavoris::ListeFavoris::EcrisJson(std::string &s) const
{
    // The keys come in sorted order, as nlohmann::json writes its objects: another order here
    // would no longer give the bytes of DonneJson.
    s += "{\"favoris\":";
    EcrisFavoris(s, favoris);
    s += ",\"langue\":";
    json_favoris::EcrisEntier(s, static_cast<int32_t>(langue));
    s += ",\"nom\":";
    json_favoris::EcrisChaine(s, nom);
    s += ",\"type\":";
    json_favoris::EcrisEntier(s, static_cast<int32_t>(type));
    s += '}';
}

CtrlFavoris::ListeFavorisPtr CtrlFavoris::ListeFavoris::LisJson(ContextePerso *contexte, json const &valeur)
{
    // All four members must be present and of the expected kind, or the caller gets null; members
    // with other names are passed over.
    json const *l = Membre(valeur, "langue");
    json const *n = Membre(valeur, "nom");
    json const *t = Membre(valeur, "type");
    json const *f = Membre(valeur, "favoris");
    std::optional<int32_t> const langue = l != nullptr ? json_favoris::Entier(*l) : std::nullopt;
    std::optional<UniChaine> const nom = n != nullptr ? json_favoris::Chaine(*n) : std::nullopt;
    std::optional<int32_t> const type = t != nullptr ? json_favoris::Entier(*t) : std::nullopt;
    // Favourites given as anything but an array would be read as one
    // favourite each of their members: such a list is refused whole.
    if (!langue || !nom || !type || f == nullptr || !f->is_array())
        return nullptr;
    auto liste = std::make_shared<ListeFavoris>(static_cast<eLangue>(*langue), *nom,
                                                static_cast<eTypeListeFavoris>(*type));
    liste->favoris.reserve(f->size());
    for (json const &element : *f)
        liste->favoris.push_back(CreeFavoriDepuisJson(contexte, element));
    return liste;
}

// ---- The controller ----

// A reader of the file asks for what is pending before it reads. Only on the
// controller's thread: elsewhere the lists may be changing under it.
class CtrlFavoris::ReceveurDemandeEcriture final : public ReceveurNotifications {
public:
    // The thread is noted at construction. PlanifieEcriture creates this object after checking
    // that it runs on the application's thread, so that is the thread whose requests are served.
    explicit ReceveurDemandeEcriture(CtrlFavoris *ctrl_) : ctrl(ctrl_), fil(QThread::currentThread())
    {
        GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(kNotifEcritureFavorisDemandee));
    }
    ~ReceveurDemandeEcriture() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override
    {
        if (QThread::currentThread() == fil)
            ctrl->EcrisMaintenant();
    }

private:
    CtrlFavoris *ctrl;
    QThread *fil;
};

CtrlFavoris::CtrlFavoris(ContextePerso *contexte_, std::shared_ptr<synchro::FichierFavoris> document_)
    : contexte(contexte_), document(std::move(document_))
{
    UniChaine const favoris(TraduisTexteQuorvel("Favoris"));
    // The default lists carry eLangue::Invalide because they take favourites of any language;
    // named lists have a language of their own.
    favorisDictionnaires = std::make_shared<ListeFavoris>(eLangue::Invalide, favoris, eListeMots);
    favorisGuides = std::make_shared<ListeFavoris>(eLangue::Invalide, favoris, eListeArticles);
    if (document) {
        document->MetsDelegue(this);
        // After a failed read the lists start empty, and a later save will write those lists to
        // the same document: the copy of the file must be asked for now.
        if (document->DonneEtat() == synchro::FichierFavoris::kLectureEchouee) {
            chargementEchoue = true;
            GardeFichierIllisible();
        } else {
            ChargeDonnees(document->DonneOctets());
        }
    }
}

CtrlFavoris::~CtrlFavoris()
{
    // Nothing the user changed is lost when the program stops right after.
    receveurDemande.reset();
    EcrisMaintenant();
    // The background write posts its announcement through a bare pointer to this timer. It may be
    // destroyed here because EcrisMaintenant has just waited for that write to end.
    minuterie.reset();
    // The document may outlive the controller (the cloud document shares
    // it): it must not call back into a destroyed delegate.
    if (document && document->DonneDelegue() == this)
        document->MetsDelegue(nullptr);
    // Another controller may have been installed in the meantime; its pointer must stay.
    if (installe == this)
        installe = nullptr;
}

void CtrlFavoris::GardeFichierIllisible()
{
    // Once a copy has been kept, later calls do nothing. After an attempt that kept none, the next
    // call tries again.
    if (!document || copieGardee)
        return;
    copieGardee = document->GardeCopieIllisible();
    Journalise(QStringLiteral("Favoris : le fichier « %1 » n’a pu être lu entièrement ; %2")
                   .arg(document->DonneChemin(),
                        copieGardee ? QStringLiteral("copie gardée sous « %1 »").arg(document->DonneCheminCopieIllisible())
                                    : QStringLiteral("aucune copie n’a pu être gardée")));
}

void CtrlFavoris::ChargeDonnees(QByteArray const &texte)
{
    // An empty or blank document is a normal start with no favourites: it is neither flagged as a
    // failed load nor copied aside.
    QByteArray const nettoye = texte.trimmed();
    if (nettoye.isEmpty())
        return;
    std::optional<json> const valeur = json_favoris::Lis(Octets(nettoye));
    Contenu contenu;
    // There are three outcomes. A document read whole is appended to the lists. One that parses
    // and has an accepted version but holds a badly shaped member still gives its readable parts,
    // through LisJson. One that does not parse, or whose version is refused, gives nothing. The
    // last two set chargementEchoue and ask for a copy of the file.
    bool const lu = valeur && !VersionRefusee(*valeur) && LisContenu(*valeur, contenu);
    if (valeur && !VersionRefusee(*valeur) && !lu) {
        // What can be read is kept; the whole file is kept aside.
        LisJson(*valeur);
    } else if (lu) {
        favorisDictionnaires->favoris.insert(favorisDictionnaires->favoris.end(), contenu.dictionnaires.begin(),
                                             contenu.dictionnaires.end());
        favorisGuides->favoris.insert(favorisGuides->favoris.end(), contenu.guides.begin(), contenu.guides.end());
        listesDeMots.insert(listesDeMots.end(), contenu.mots.begin(), contenu.mots.end());
        listesDArticles.insert(listesDArticles.end(), contenu.articles.begin(), contenu.articles.end());
    }
    if (!lu) {
        chargementEchoue = true;
        GardeFichierIllisible();
    }
}

bool CtrlFavoris::LisContenu(json const &d, Contenu &contenu) const
{
    // null, {} and [] are valid contents without favourites: given to RemplaceDonneesLocales, they
    // empty every list.
    if (d.is_null() || (d.is_object() && d.empty()) || (d.is_array() && d.empty()))
        return true;
    if (!d.is_object())
        return false;
    bool complet = true;
    // A missing member is no error and leaves its output empty. One that is present but no array
    // makes the content incomplete, while the remaining members are still read so that a partial
    // load can use them.
    auto favoris = [&](char const *cle, std::vector<FavoriPtr> &sortie) {
        json const *m = Membre(d, cle);
        if (m == nullptr)
            return;
        if (!m->is_array()) {
            complet = false;
            return;
        }
        sortie = LisFavorisJson(*m);
    };
    auto listes = [&](char const *cle, std::vector<ListeFavorisPtr> &sortie) {
        json const *m = Membre(d, cle);
        if (m == nullptr)
            return;
        if (!m->is_array()) {
            complet = false;
            return;
        }
        // A refused list does not stop the loop: the lists after it are still collected, and the
        // result tells that something was left out.
        for (json const &element : *m) {
            if (ListeFavorisPtr liste = ListeFavoris::LisJson(contexte, element))
                sortie.push_back(std::move(liste));
            else
                complet = false;
        }
    };
    favoris("favorisDictionnaires", contenu.dictionnaires);
    favoris("favorisGuides", contenu.guides);
    listes("listesDeMots", contenu.mots);
    listes("listesDArticles", contenu.articles);
    return complet;
}

void CtrlFavoris::LisJson(json const &d)
{
    if (d.is_null() || (d.is_object() && d.empty()) || (d.is_array() && d.empty()) || !d.is_object())
        return;
    if (VersionRefusee(d))
        return;
    Contenu contenu;
    // The result is not looked at: ChargeDonnees comes here with a document it already knows to be
    // incomplete. What was read is appended, without replacing anything or looking for duplicates.
    LisContenu(d, contenu);
    auto ajoute = [](auto &cible, auto const &source) { cible.insert(cible.end(), source.begin(), source.end()); };
    ajoute(favorisDictionnaires->favoris, contenu.dictionnaires);
    ajoute(favorisGuides->favoris, contenu.guides);
    ajoute(listesDeMots, contenu.mots);
    ajoute(listesDArticles, contenu.articles);
}

std::vector<FavoriPtr> CtrlFavoris::LisFavorisJson(json const &valeur) const
{
    std::vector<FavoriPtr> favoris;
    if (!valeur.is_array())
        return favoris;
    favoris.reserve(valeur.size());
    for (json const &element : valeur)
        favoris.push_back(CreeFavoriDepuisJson(contexte, element));
    return favoris;
}

json CtrlFavoris::DonneValeurJson() const
{
    auto favoris = [](ListeFavoris const &liste) {
        json tableau = json::array();
        for (FavoriPtr const &f : liste.favoris)
            tableau.push_back(f->DonneJson());
        return tableau;
    };
    auto listes = [](std::vector<ListeFavorisPtr> const &sequence) {
        json tableau = json::array();
        for (ListeFavorisPtr const &l : sequence)
            tableau.push_back(l->DonneJson());
        return tableau;
    };
    json objet = json::object();
    objet["favorisDictionnaires"] = favoris(*favorisDictionnaires);
    objet["favorisGuides"] = favoris(*favorisGuides);
    objet["listesDArticles"] = listes(listesDArticles);
    objet["listesDeMots"] = listes(listesDeMots);
    objet["version"] = "1.0";
    return objet;
}

QByteArray CtrlFavoris::DonneJson() const
{
    // Written straight into text, the bytes Ecris(DonneValeurJson()) gives:
    // every change saves the whole file, and building its objects first cost
    // most of a large paste.
    std::string s;
    // The size of the last text, an eighth more and 256 bytes usually spare the string from
    // growing: after a text of 8000 bytes, 8000 + 1000 + 256 = 9256 are reserved.
    s.reserve(tailleEcrite + tailleEcrite / 8 + 256);
    // The members follow the sorted order of nlohmann::json objects, which compares bytes:
    // "listesDArticles" comes before "listesDeMots" because a capital A sorts before a small e.
    s += "{\"favorisDictionnaires\":";
    EcrisFavoris(s, favorisDictionnaires->favoris);
    s += ",\"favorisGuides\":";
    EcrisFavoris(s, favorisGuides->favoris);
    auto listes = [&](std::vector<ListeFavorisPtr> const &sequence) {
        s += '[';
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            if (i > 0)
                s += ',';
            sequence[i]->EcrisJson(s);
        }
        s += ']';
    };
    s += ",\"listesDArticles\":";
    listes(listesDArticles);
    s += ",\"listesDeMots\":";
    listes(listesDeMots);
    s += ",\"version\":\"1.0\"}";
    tailleEcrite = s.size();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

void CtrlFavoris::Sauvegarde()
{
    if (document) {
        // The flag goes up before anything is planned, since EcrisMaintenant writes nothing while
        // it is down. The notifications below tell of the lists in memory and can go out before
        // the file has changed; they are published without a document too.
        ecritureDue = true;
        if (!PlanifieEcriture())
            EcrisMaintenant();
    }
    Publie(kNotifDonnees);
    Publie(kNotifDonneesInterne);
}

bool CtrlFavoris::PlanifieEcriture()
{
    QCoreApplication *application = QCoreApplication::instance();
    // A timer needs the event loop of its own thread. With no application, or on another thread,
    // the answer is false and Sauvegarde writes at once.
    if (application == nullptr || QThread::currentThread() != application->thread())
        return false;
    if (!minuterie) {
        minuterie = std::make_unique<QTimer>();
        minuterie->setSingleShot(true);
        minuterie->setInterval(kDelaiSauvegardeMs);
        // The first change creates the timer, its connections and the receiver of write requests;
        // later changes reuse them. Both connections end with the timer, so neither lambda can run
        // on a controller that is gone.
        QObject::connect(minuterie.get(), &QTimer::timeout, [this] { EcrisEnArrierePlan(); });
        // The objects may outlive the loop's end: what is pending is written
        // as the application quits.
        QObject::connect(application, &QCoreApplication::aboutToQuit, minuterie.get(), [this] { EcrisMaintenant(); });
        receveurDemande = std::make_unique<ReceveurDemandeEcriture>(this);
    }
    // Not restarted by a later change: a stream of changes is still written
    // within the delay of the first.
    if (!minuterie->isActive())
        minuterie->start();
    return true;
}

bool CtrlFavoris::SauvegardeEnAttente() const
{
    // Two stages count as pending: a change no write has taken yet, and a background write still
    // running. The wait of zero seconds reads the state without blocking.
    return ecritureDue ||
           (ecritureEnCours.valid() && ecritureEnCours.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
}

void CtrlFavoris::AttendsEcriture()
{
    // get() leaves the future invalid, so a second call returns at once. An exception thrown by
    // the background write would come out here, in the thread that waits.
    if (ecritureEnCours.valid())
        ecritureEnCours.get();
}

void CtrlFavoris::EcrisEnArrierePlan()
{
    if (!ecritureDue || !document)
        return;
    // One write at a time, in order: the last text is the file's.
    AttendsEcriture();
    // The flag falls as the text is taken: a change made while the task runs raises it again and
    // leads to another write.
    ecritureDue = false;
    // The text is made here, on the controller's thread. The task receives finished bytes and does
    // not read the lists, which can go on changing while it writes.
    QByteArray texte = DonneJson();
    // The task holds its own share of the document, which therefore lives at least until the write
    // is over.
    std::shared_ptr<synchro::FichierFavoris> const fichier = document;
    QTimer *contexteAnnonce = minuterie.get();
    ecritureEnCours = std::async(std::launch::async, [fichier, texte = std::move(texte), contexteAnnonce] {
        fichier->MetsDonnees(texte, true);
        // The document announces a write on the thread that made it; here
        // the announcement goes back to the controller's thread (dropped
        // if the controller is gone by then).
        QMetaObject::invokeMethod(
            contexteAnnonce,
            [] { GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"DonneesOntChangayNotification")); },
            Qt::QueuedConnection);
    });
}

void CtrlFavoris::EcrisMaintenant()
{
    // The wait comes first: an earlier text still on its way must not land after this one. It also
    // runs when nothing is due, so on return no background write is left.
    AttendsEcriture();
    if (minuterie)
        minuterie->stop();
    if (!ecritureDue || !document)
        return;
    ecritureDue = false;
    document->MetsDonnees(DonneJson(), false);
}

void CtrlFavoris::EcrisEnSilence()
{
    // Unlike EcrisMaintenant, this writes even when nothing is marked as due: the lists have just
    // taken received content without passing through Sauvegarde.
    AttendsEcriture();
    if (minuterie)
        minuterie->stop();
    ecritureDue = false;
    if (document)
        document->MetsDonnees(DonneJson(), true);
}

void CtrlFavoris::PublieTout() const
{
    // The internal data notification is left out: Sauvegarde publishes that one, for changes made
    // through the controller's own methods.
    Publie(kNotifDictionnaires);
    Publie(kNotifGuides);
    Publie(kNotifListe);
    Publie(kNotifDonnees);
}

// ---- Received content ----

bool CtrlFavoris::RemplaceDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur)
{
    return RemplaceDonneesLocales(OctetsDe(contenu), erreur);
}

bool CtrlFavoris::FusionneDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur)
{
    return FusionneDonneesLocales(OctetsDe(contenu), erreur);
}

bool CtrlFavoris::RemplaceDonneesLocales(QByteArray const &texte, DErreur *erreur)
{
    // The document's bytes, which the cloud keeps as its archive after this
    // call, are those of the lists, whatever the outcome.
    EcrisMaintenant();
    auto echec = [&](int code, QString const &message) {
        if (!message.isEmpty())
            Journalise(message);
        if (erreur != nullptr)
            *erreur = ErreurFavoris(code);
        return false;
    };
    std::optional<json> const valeur = json_favoris::Lis(Octets(texte.trimmed()));
    if (!valeur)
        return echec(kErreurFavorisLecture, QStringLiteral("[Synchro] [CtrlFavoris::RemplaceDonneesLocales()]"));
    if (valeur->is_object() && VersionRefusee(*valeur))
        return echec(kErreurFavorisVersion, QString());
    // Read whole into new lists first: a content of another shape must not
    // have emptied the user's favourites.
    Contenu contenu;
    if (!LisContenu(*valeur, contenu))
        return echec(kErreurFavorisLecture, QStringLiteral("[Synchro] [CtrlFavoris::RemplaceDonneesLocales()]"));
    // Every refusal lies above this point. The default lists keep their objects and change their
    // contents, so pointers to them stay current; the named lists are new objects, and a pointer
    // kept to an old one no longer leads to a list of the controller.
    favorisDictionnaires->favoris = std::move(contenu.dictionnaires);
    favorisGuides->favoris = std::move(contenu.guides);
    listesDeMots = std::move(contenu.mots);
    listesDArticles = std::move(contenu.articles);
    PublieTout();
    EcrisEnSilence();
    return true;
}

bool CtrlFavoris::FusionneDonneesLocales(QByteArray const &texte, DErreur *erreur)
{
    // The document's bytes, which the cloud keeps as its archive after this
    // call, are those of the lists, whatever the outcome.
    EcrisMaintenant();
    auto echec = [&](int code, QString const &message) {
        if (!message.isEmpty())
            Journalise(message);
        if (erreur != nullptr)
            *erreur = ErreurFavoris(code);
        return false;
    };
    QString const ligne = QStringLiteral("[Synchro] [CtrlFavoris::FusionneDonneesLocales()]");
    std::optional<json> const valeur = json_favoris::Lis(Octets(texte.trimmed()));
    if (!valeur)
        return echec(kErreurFavorisLecture, ligne);
    if (valeur->is_object() && VersionRefusee(*valeur))
        return echec(kErreurFavorisVersion, QString());
    Contenu contenu;
    if (!LisContenu(*valeur, contenu))
        return echec(kErreurFavorisLecture, ligne);
    // Merging adds and does not remove: a favourite taken out here comes back if the received
    // content still holds it.
    favorisDictionnaires->Fusionne(contenu.dictionnaires);
    favorisGuides->Fusionne(contenu.guides);
    auto fusionneListes = [&](std::vector<ListeFavorisPtr> const &recues, int type) {
        for (ListeFavorisPtr const &l : recues) {
            // A received list with the language, name and type of a local one gives it the
            // favourites it lacks. Any other is adopted as it is, and a later received list of the
            // same identity then merges into it.
            if (ListeFavorisPtr locale = TrouveListe(l->langue, l->nom, l->type))
                locale->Fusionne(l->favoris);
            else
                Listes(type).push_back(l);
        }
    };
    fusionneListes(contenu.mots, eListeMots);
    fusionneListes(contenu.articles, eListeArticles);
    PublieTout();
    EcrisEnSilence();
    return true;
}

// ---- Queries ----

std::vector<CtrlFavoris::ListeFavorisPtr> CtrlFavoris::DonneListes(eLangue langue, int type) const
{
    std::vector<ListeFavorisPtr> resultat;
    for (ListeFavorisPtr const &l : Listes(type))
        if (l->langue == langue)
            resultat.push_back(l);
    return resultat;
}

std::vector<CtrlFavoris::ListeFavorisPtr> CtrlFavoris::DonneToutesListes(int type) const { return Listes(type); }

CtrlFavoris::ListeFavorisPtr CtrlFavoris::TrouveListe(eLangue langue, UniChaine const &nom, int type) const
{
    // The wanted type is brought to 0 or 1 before the comparison: 0 stays 0 and any other value
    // counts as 1, the same split as in AjouteListe.
    for (ListeFavorisPtr const &l : Listes(type))
        if (l->langue == langue && static_cast<int>(l->type) == (type != 0 ? 1 : 0) && l->nom.Egal(nom))
            return l;
    return nullptr;
}

bool CtrlFavoris::ContientListe(eLangue langue, UniChaine const &nom, int type) const
{
    return TrouveListe(langue, nom, type) != nullptr;
}

UniChaine CtrlFavoris::DonneNomUnique(UniChaine const &base, int type, eLangue langue) const
{
    // The number goes after the name cut short enough for both to fit: a
    // name the controller keeps whole must stay unique once kept.
    UniChaine candidat = Coupe(base);
    // With "Verbes" and "Verbes 2" taken, the answer is "Verbes 3". Each try starts again from the
    // base, so numbers do not pile up. A base of 256 units is cut to 254 for " 2" and to 253 for "
    // 10".
    for (int i = 2; ContientListe(langue, candidat, type); ++i) {
        QString const suffixe = QStringLiteral(" %1").arg(i);
        candidat = UniChaine(QString(Coupe(base, kLongueurNomMax - static_cast<int>(suffixe.size()))) + suffixe);
    }
    return candidat;
}

UniChaine CtrlFavoris::DonneNomNouvelleListe(int type, eLangue langue) const
{
    // A type that is neither of the two gives an empty name, which AjouteListe refuses.
    if (type == eListeMots)
        return DonneNomUnique(UniChaine(TraduisTexteQuorvel("Liste de mots")), type, langue);
    if (type == eListeArticles)
        return DonneNomUnique(UniChaine(TraduisTexteQuorvel("Liste d’articles")), type, langue);
    return {};
}

bool CtrlFavoris::EstFavori(FavoriPtr const &favori) const
{
    if (!favori)
        return false;
    // The family picks both the default list and the sequence of named lists to search. The
    // default list is asked first, and a hit there ends the search.
    bool const article = EstArticle(*favori);
    if ((article ? favorisGuides : favorisDictionnaires)->Contient(*favori))
        return true;
    for (ListeFavorisPtr const &l : Listes(article ? eListeArticles : eListeMots))
        if (l->Contient(*favori))
            return true;
    return false;
}

bool CtrlFavoris::EstDansPlusieursListes(FavoriPtr const &favori) const
{
    if (!favori)
        return false;
    bool const article = EstArticle(*favori);
    // A hit in the default list counts as the first, so a single named list is then enough. The
    // search stops at the second hit.
    int compte = (article ? favorisGuides : favorisDictionnaires)->Contient(*favori) ? 1 : 0;
    for (ListeFavorisPtr const &l : Listes(article ? eListeArticles : eListeMots))
        if (l->Contient(*favori) && ++compte > 1)
            return true;
    return false;
}

// ---- Changes ----

bool CtrlFavoris::AjouteFavori(FavoriPtr const &favori, ListeFavorisPtr const &liste)
{
    // The save follows even when the list is null or refuses the favourite, so the data
    // notifications go out after each call. The list takes the given object itself, not a clone.
    bool const ajoute = liste && liste->Ajoute(favori);
    Sauvegarde();
    return ajoute;
}

bool CtrlFavoris::AjouteFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste)
{
    if (!liste) {
        Sauvegarde();
        return false;
    }
    // The whole batch goes in with one index and one notification, where calling Ajoute in a loop
    // would search and announce for each favourite. The result below is true when every one went
    // in: a duplicate, a null or one of the other family makes it false, and an empty batch gives
    // true.
    std::size_t const ajoutes = AjouteSansDoublons(*liste, favoris);
    if (ajoutes > 0)
        liste->PublieChangement();
    Sauvegarde();
    return ajoutes == favoris.size();
}

bool CtrlFavoris::CopieFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste)
{
    // One favourite taken is enough for true, unlike AjouteFavoris, which wants them all. The list
    // receives clones, so the copy and its source are separate objects, and nothing is saved when
    // nothing went in.
    bool un = false;
    if (liste)
        for (FavoriPtr const &f : favoris)
            if (f && liste->Ajoute(f->Clone()))
                un = true;
    if (un)
        Sauvegarde();
    return un;
}

bool CtrlFavoris::TransfereFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &source,
                                   ListeFavorisPtr const &cible)
{
    if (!source || !cible)
        return false;
    // What the target does not hold yet goes over as copies, in one pass
    // each way; a favourite the target already holds stays where it is.
    std::vector<FavoriPtr> copies, partis;
    for (FavoriPtr const &f : favoris)
        if (f)
            if (FavoriPtr copie = f->Clone()) {
                copies.push_back(std::move(copie));
                partis.push_back(f);
            }
    // AjouteSansDoublons appends at the end, so whatever stands from this position on was added by
    // this call.
    std::size_t const avant = cible->favoris.size();
    AjouteSansDoublons(*cible, copies);
    // An unchanged size means the target took nothing: the source stays as it is and nothing is
    // saved. This is also where a move of a list's own favourites onto that same list ends.
    if (cible->favoris.size() == avant)
        return false;
    // Only the originals of the copies taken leave the source.
    std::vector<FavoriPtr> retires;
    // If the source holds A and B and the target holds B, moving both adds a copy of A. A alone is
    // then found in this index and leaves the source, while B stays in it.
    std::unordered_multimap<std::size_t, Favori const *> ajoutes;
    for (std::size_t i = avant; i < cible->favoris.size(); ++i)
        ajoutes.emplace(DonneHachageEgalite(*cible->favoris[i]), cible->favoris[i].get());
    for (FavoriPtr const &f : partis) {
        auto const [debut, fin] = ajoutes.equal_range(DonneHachageEgalite(*f));
        for (auto it = debut; it != fin; ++it)
            if (it->second->EstEgal(*f)) {
                retires.push_back(f);
                // Each added copy accounts for one original: a favourite given twice was added
                // once and must leave the source once. The loop has to end here because the
                // iterator is no longer valid after the erase.
                ajoutes.erase(it);
                break;
            }
    }
    if (RetireSansRecherche(*source, retires) > 0)
        source->PublieChangement();
    cible->PublieChangement();
    Sauvegarde();
    return true;
}

void CtrlFavoris::BasculeFavori(FavoriPtr const &favori)
{
    if (!favori)
        return;
    // Only the family's default list is toggled: named lists keep the favourite, so EstFavori can
    // still answer true afterwards. Retire serves as the test too, since its false means there was
    // nothing to take out and the favourite is to be added.
    ListeFavorisPtr const &liste = EstArticle(*favori) ? favorisGuides : favorisDictionnaires;
    if (!liste->Retire(*favori))
        liste->Ajoute(favori);
    Sauvegarde();
}

void CtrlFavoris::RetireFavori(FavoriPtr const &favori)
{
    if (favori) {
        bool const article = EstArticle(*favori);
        (article ? favorisGuides : favorisDictionnaires)->Retire(*favori);
        // Unlike BasculeFavori, this reaches the named lists of the family as well. Each list that
        // held the favourite publishes its own notification, and the save follows once.
        for (ListeFavorisPtr const &l : Listes(article ? eListeArticles : eListeMots))
            l->Retire(*favori);
    }
    Sauvegarde();
}

bool CtrlFavoris::RetireFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste)
{
    bool tous = liste != nullptr;
    if (liste) {
        std::size_t const trouves = RetireSansRecherche(*liste, favoris);
        // True needs every given favourite to have been found: a null or one absent from the list
        // makes it false, though the others are still removed.
        tous = trouves == favoris.size();
        if (trouves > 0)
            liste->PublieChangement();
    }
    Sauvegarde();
    return tous;
}

void CtrlFavoris::DeplaceFavoris(ListeFavorisPtr const &liste, std::vector<FavoriPtr> choisis, std::size_t position)
{
    if (!liste) {
        Sauvegarde();
        return;
    }
    std::vector<FavoriPtr> &l = liste->favoris;
    // The position counts entries of the list before the move, and one past the end means the end.
    position = std::min(position, l.size());
    std::vector<bool> choisi(l.size(), false);
    for (std::size_t i = 0; i < l.size(); ++i) {
        // A chosen favourite is struck off once matched, so it marks one entry and later searches
        // get shorter. The vector was passed by value, which leaves the caller's selection
        // untouched.
        auto const it = std::find_if(choisis.begin(), choisis.end(),
                                     [&](FavoriPtr const &c) { return c && c->EstEgal(*l[i]); });
        if (it != choisis.end()) {
            choisi[i] = true;
            choisis.erase(it);
        }
    }
    // Four parts keep the list's relative order, and the chosen entries meet around the position.
    // In A, B, C, D, E with B and E chosen and position 3, the parts are A C, B, E and D, which
    // gives A, C, B, E, D. The order in which the selection was given does not count.
    std::vector<FavoriPtr> avantAutres, avantChoisis, apresChoisis, apresAutres;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (i < position)
            (choisi[i] ? avantChoisis : avantAutres).push_back(l[i]);
        else
            (choisi[i] ? apresChoisis : apresAutres).push_back(l[i]);
    }
    l.clear();
    for (auto const *partie : {&avantAutres, &avantChoisis, &apresChoisis, &apresAutres})
        l.insert(l.end(), partie->begin(), partie->end());
    Sauvegarde();
}

CtrlFavoris::ListeFavorisPtr CtrlFavoris::AjouteListe(eLangue langue, UniChaine const &nom, int type)
{
    ListeFavorisPtr liste;
    // The name is compared as it will be kept, that is cut: two long names that differ after the
    // 256th unit would otherwise end as two lists of the same name. An empty or taken name returns
    // null.
    if (!nom.EstVide() && !ContientListe(langue, Coupe(nom), type)) {
        liste = std::make_shared<ListeFavoris>(langue, Coupe(nom), type != 0 ? eListeArticles : eListeMots);
        Listes(type).push_back(liste);
        Publie(kNotifListe);
    }
    Sauvegarde();
    return liste;
}

bool CtrlFavoris::RenommeListe(ListeFavorisPtr const &liste, UniChaine const &nom)
{
    if (!liste)
        return false;
    // A longer name that is the list's own once cut to the longest name kept
    // changes nothing but is no clash with another list: the user typed more
    // than is kept. (The very same name is refused as no rename.)
    if (!nom.EstVide() && !nom.Egal(liste->nom) && Coupe(nom).Egal(liste->nom))
        return true;
    if (!nom.EstVide() && ContientListe(liste->langue, Coupe(nom), liste->type))
        return false;
    bool const renomme = liste->Renomme(nom);
    Sauvegarde();
    return renomme;
}

bool CtrlFavoris::SupprimeListe(ListeFavorisPtr const &liste)
{
    if (!liste)
        return false;
    std::vector<ListeFavorisPtr> &sequence = Listes(liste->type);
    // The search compares language, type and name, so another object of the same identity will do.
    // The default lists are in neither sequence. A caller that still holds the pointer keeps the
    // list alive after it has left the controller.
    auto const it = std::find_if(sequence.begin(), sequence.end(),
                                 [&](ListeFavorisPtr const &l) { return l->MemeIdentite(*liste); });
    if (it == sequence.end())
        return false;
    sequence.erase(it);
    Sauvegarde();
    return true;
}

bool CtrlFavoris::VideListe(ListeFavorisPtr const &liste)
{
    if (!liste)
        return false;
    std::vector<ListeFavorisPtr> &sequence = Listes(liste->type);
    // The list emptied below is the one found in the sequence, which can be another object than
    // the argument.
    auto const it = std::find_if(sequence.begin(), sequence.end(),
                                 [&](ListeFavorisPtr const &l) { return l->MemeIdentite(*liste); });
    if (it == sequence.end())
        return false;
    (*it)->favoris.clear();
    Sauvegarde();
    return true;
}

bool CtrlFavoris::DeplaceListe(int type, std::size_t de, std::size_t vers)
{
    if (de == vers)
        return true;
    std::vector<ListeFavorisPtr> &sequence = Listes(type);
    if (de >= sequence.size() || vers >= sequence.size())
        return false;
    ListeFavorisPtr const liste = sequence[de];
    // The target is the final position, counted once the list has been taken out. Moving from 0 to
    // 2 in A, B, C, D leaves B, C, D and gives B, C, A, D. As the target was below the old size,
    // it is at most the end of the shortened sequence and the insertion is valid.
    sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(de));
    sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(vers), liste);
    Sauvegarde();
    return true;
}

// ---- Export and import ----

QByteArray CtrlFavoris::DonneJsonExportation(ListeFavorisPtr const &liste, std::vector<FavoriPtr> const &favoris,
                                             eLangue langue) const
{
    json objet = json::object();
    auto filtre = [&] {
        json tableau = json::array();
        for (FavoriPtr const &f : favoris)
            if (f && (langue == eLangue::Invalide || f->langue == langue))
                tableau.push_back(f->DonneJson());
        return tableau;
    };
    // The shape depends on the list. A default list is written under the member name that
    // ImporteFavoris looks for, filtered by language unless that is eLangue::Invalide. A named
    // list becomes a list object at the top level, and the language argument is not used for it.
    if (liste && liste->MemeIdentite(*favorisDictionnaires)) {
        objet["favorisDictionnaires"] = filtre();
    } else if (liste && liste->MemeIdentite(*favorisGuides)) {
        objet["favorisGuides"] = filtre();
    } else if (liste) {
        ListeFavoris copie(liste->langue, liste->nom, liste->type);
        // Ajoute would otherwise announce a change for each favourite of a temporary list. Going
        // through it also leaves out nulls, duplicates and favourites of the other family.
        copie.publieNotifications = false;
        for (FavoriPtr const &f : favoris)
            copie.Ajoute(f);
        objet = copie.DonneJson();
    }
    // Added last because the named list branch replaces the whole object. A null list gives a
    // document with nothing but its version.
    objet["version"] = "1.0";
    return json_favoris::Ecris(objet);
}

QByteArray CtrlFavoris::ExporteListeJson(ListeFavorisPtr const &liste, eLangue langue) const
{
    return DonneJsonExportation(liste, liste ? liste->favoris : std::vector<FavoriPtr>(), langue);
}

UniChaine CtrlFavoris::DonneCsvExportation(ListeFavorisPtr const &liste, eLangue langue) const
{
    QString texte;
    // eLangue::Invalide gives an empty text here, whereas in the JSON export of a default list it
    // means all languages.
    if (!liste || langue == eLangue::Invalide)
        return UniChaine(texte);
    // Tags are removed before the field is escaped, so that quotes and commas inside a tag do not
    // count: "<b>mot</b>" becomes "mot".
    auto sansHtml = [](UniChaine const &t) {
        QString q = QString(t);
        q.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return UniChaine(q);
    };
    for (FavoriPtr const &f : liste->DonneFavoris(false)) {
        if (!f || f->langue != langue)
            continue;
        // Articles get three columns and the rest four, with the subtitle second. The arg call
        // with several texts fills all markers in one pass: a headword that contains "%2" stays as
        // it is, where chained calls would replace it.
        if (liste->type == eListeArticles)
            texte += QStringLiteral("%1,%2,%3\n")
                         .arg(QString(EchappeChampCsv(f->DonneVedette())), QString(f->DonneNomOuvrage()),
                              QString(EchappeChampCsv(sansHtml(f->DonneInfobulle()))));
        else
            texte += QStringLiteral("%1,%2,%3,%4\n")
                         .arg(QString(EchappeChampCsv(f->DonneVedette())),
                              QString(EchappeChampCsv(f->DonneSousTitre())), QString(f->DonneNomOuvrage()),
                              QString(EchappeChampCsv(sansHtml(f->DonneInfobulle()))));
    }
    return UniChaine(texte);
}

QByteArray CtrlFavoris::ExporteListeCsv(ListeFavorisPtr const &liste, eLangue langue) const
{
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding
    // and show accents correctly.
    return QByteArray("\xEF\xBB\xBF") + QString(DonneCsvExportation(liste, langue)).toUtf8();
}

bool CtrlFavoris::ImporteFavoris(QByteArray const &texte, std::optional<DErreur> &erreur)
{
    std::optional<json> const valeur = json_favoris::Lis(Octets(texte));
    if (!valeur) {
        erreur = ErreurFavoris(kErreurFavorisPasJson);
        return false;
    }
    // A document that is just null holds nothing to import and counts as a success: no list
    // changes and nothing is saved.
    if (valeur->is_null())
        return true;
    if (valeur->is_object() && VersionRefusee(*valeur)) {
        erreur = ErreurFavoris(kErreurFavorisVersion);
        return false;
    }
    // The list's own notifications are off while the favourites go in one by one, then a single
    // one covers them all. Ajoute drops those the list already holds, so importing the same
    // document again adds nothing.
    auto importeDefaut = [&](ListeFavorisPtr const &liste, json const &favoris, char16_t const *sujet) {
        liste->publieNotifications = false;
        for (FavoriPtr const &f : LisFavorisJson(favoris))
            liste->Ajoute(f);
        liste->publieNotifications = true;
        Publie(sujet);
    };
    // The shapes tried are those DonneJsonExportation writes: a default list under its member
    // name, otherwise a list object at the top level.
    if (json const *d = Membre(*valeur, "favorisDictionnaires")) {
        importeDefaut(favorisDictionnaires, *d, kNotifDictionnaires);
    } else if (json const *g = Membre(*valeur, "favorisGuides")) {
        importeDefaut(favorisGuides, *g, kNotifGuides);
    } else {
        ListeFavorisPtr liste = ListeFavoris::LisJson(contexte, *valeur);
        if (!liste || liste->favoris.empty()) {
            erreur = ErreurFavoris(kErreurFavorisListeVide, UniChaine(TraduisTexteQuorvel("La liste à importer est vide.")));
            return false;
        }
        // Without a context there is no record of active languages, so French and English are
        // taken as active.
        bool const active = contexte != nullptr ? contexte->LangueEstActive(liste->langue)
                                                : liste->langue == eLangue::Francais ||
                                                      liste->langue == eLangue::Anglais;
        if (!active) {
            UniChaine const langue(TraduisTexteQuorvel(liste->langue == eLangue::Francais ? "français" : "anglais"));
            erreur = ErreurFavoris(kErreurFavorisLangueInactive,
                                   FormateTexteQuorvel("La liste ne contient aucun mot {1}.", langue));
            return false;
        }
        int const type = liste->type != eListeMots ? eListeArticles : eListeMots;
        // Any type but eListeMots becomes eListeArticles, so that the list's own type agrees with
        // the sequence it joins below.
        liste->type = static_cast<eTypeListeFavoris>(type);
        // A list without a name could be neither shown nor renamed: it takes
        // the name a new list would.
        liste->nom = liste->nom.EstVide() ? DonneNomNouvelleListe(type, liste->langue)
                                          : DonneNomUnique(liste->nom, type, liste->langue);
        // The list joins the sequence after it has been named: already inside, it would find its
        // own name taken and be numbered for nothing. Importing "Verbes" beside an existing
        // "Verbes" gives "Verbes 2"; the two are not merged.
        Listes(type).push_back(liste);
        Publie(kNotifListe);
    }
    Sauvegarde();
    // The import tells a failed write: it waits for its own.
    EcrisMaintenant();
    // A failure here concerns the file: the imported favourites are already in the lists and have
    // been announced.
    if (document && document->DonneEtat() != synchro::FichierFavoris::kSucces) {
        erreur = ErreurFavoris(kErreurFavorisEcriture);
        return false;
    }
    return true;
}
