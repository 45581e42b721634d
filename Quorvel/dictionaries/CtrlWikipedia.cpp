/*
 * Finds the Wikipedia address for a word, downloads the article and prepares it for display.
 * TableArticleParser wraps the function table of a library loaded at run time and gives a neutral
 * answer when the library or a table entry is missing; CtrlWikipedia uses it to classify addresses
 * and transform pages. Two asynchronous chains exist: the address search, which ends in
 * AdresseTrouvee, and the page load with its resources, which ends in LivreSiTermine. Each has its
 * own request list and a serial number that rises at each start, so answers to an abandoned
 * request are dropped. Completions are bound to a guard object.
 */
#include "Quorvel/dictionaries/CtrlWikipedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QObject>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/LecteurServeurJson.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ReponseRequete.h"
#include "libnetkit/http/RequeteInternet.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

// ---- the transformer's table ----

namespace {

QByteArray Utf8(UniChaine const &texte)
{
    return QString(texte).toUtf8();
}

// A text the library made with new[]: read, then freed.
UniChaine Reprends(char *texte)
{
    UniChaine const lu = texte ? UniChaine(QString::fromUtf8(texte)) : UniChaine();
    delete[] texte;
    return lu;
}

} // namespace

TableArticleParser::TableArticleParser(QString const &dossier) : chargeur(std::make_unique<ChargeurArticleParser>(dossier))
{
    if (!chargeur->EstDisponible())
        qInfo().noquote() << chargeur->DonneErreur();
}

TableArticleParser::~TableArticleParser() = default;

bool TableArticleParser::EstChargee() const
{
    return chargeur->EstDisponible();
}

// Expands to the whole body of a method: each path returns, so nothing may follow it. The default
// is given when the library is not loaded, when it lacks this entry or when the call throws, so
// EstUrlImage says false and DonneTitre gives an empty text. The do-while makes the expansion a
// single statement.
#define QUORVEL_APPEL_TABLE(membre, defaut, ...)                                                                        \
    do {                                                                                                               \
        ArticleParser const *const t = chargeur->Table();                                                              \
        if (t == nullptr || t->membre == nullptr)                                                                      \
            return defaut;                                                                                             \
        try {                                                                                                          \
            return t->membre(chargeur->Poignee(), __VA_ARGS__);                                                        \
        } catch (...) {                                                                                                \
            return defaut;                                                                                             \
        }                                                                                                              \
    } while (false)

std::optional<UniChaine> TableArticleParser::TransformePageImage(UniChaine const &page, UniChaine const &adresse,
                                                                 UniChaine const &prefixe, UniChaine const &titre) const
{
    ArticleParser const *const t = chargeur->Table();
    if (t == nullptr || t->TransformePageImage == nullptr)
        return std::nullopt;
    try {
        // The byte arrays are temporaries that live to the end of this statement; the library may
        // read the pointers during the call, not keep them.
        char *const texte = t->TransformePageImage(chargeur->Poignee(), Utf8(page).constData(),
                                                   Utf8(adresse).constData(), Utf8(prefixe).constData(),
                                                   Utf8(titre).constData());
        // Null is sorted out here because Reprends would turn it into an empty text, which a
        // caller could not tell from an empty page.
        if (texte == nullptr)
            return std::nullopt;
        return Reprends(texte);
    } catch (...) {
        return std::nullopt;
    }
}

bool TableArticleParser::EstArticleBloque(UniChaine const &titre, UniChaine const &page) const
{
    QUORVEL_APPEL_TABLE(EstArticleBloque, false, Utf8(titre).constData(), Utf8(page).constData());
}

std::optional<UniChaine> TableArticleParser::InsereEntete(UniChaine const &page, UniChaine const &adresse) const
{
    ArticleParser const *const t = chargeur->Table();
    if (t == nullptr || t->InsereBlocEnTete == nullptr)
        return std::nullopt;
    try {
        char *const texte = t->InsereBlocEnTete(chargeur->Poignee(), Utf8(page).constData(), Utf8(adresse).constData());
        if (texte == nullptr)
            return std::nullopt;
        return Reprends(texte);
    } catch (...) {
        return std::nullopt;
    }
}

void TableArticleParser::MetsRessources(std::vector<RessourceArticleParser> const &liste) const
{
    ArticleParser const *const t = chargeur->Table();
    if (t == nullptr || t->MetsComplementsEnLigne == nullptr)
        return;
    try {
        t->MetsComplementsEnLigne(chargeur->Poignee(), liste);
    } catch (...) {
    }
}

bool TableArticleParser::EstUrlImage(UniChaine const &adresse) const
{
    QUORVEL_APPEL_TABLE(EstUrlFichier, false, adresse);
}

bool TableArticleParser::EstUrlArticle(UniChaine const &adresse) const
{
    QUORVEL_APPEL_TABLE(EstUrlArticle, false, adresse);
}

bool TableArticleParser::EstUrlArticleAvecAncre(UniChaine const &adresse) const
{
    QUORVEL_APPEL_TABLE(EstUrlArticleAvecAncre, false, adresse);
}

bool TableArticleParser::EstUrlInterne(UniChaine const &adresse) const
{
    QUORVEL_APPEL_TABLE(EstUrlInterne, false, adresse);
}

UniChaine TableArticleParser::DonneTitre(UniChaine const &adresse) const
{
    QUORVEL_APPEL_TABLE(DonneTitrePourUrl, UniChaine(), adresse);
}

std::vector<RessourceArticleParser> TableArticleParser::DonneRessources() const
{
    ArticleParser const *const t = chargeur->Table();
    if (t == nullptr || t->DonneComplementsEnLigne == nullptr)
        return {};
    try {
        return t->DonneComplementsEnLigne(chargeur->Poignee());
    } catch (...) {
        return {};
    }
}

void TableArticleParser::MetsFrancaisActif(bool actif) const
{
    ArticleParser const *const t = chargeur->Table();
    if (t != nullptr && t->MetsLangueFrancaiseActive != nullptr)
        t->MetsLangueFrancaiseActive(chargeur->Poignee(), actif);
}

void TableArticleParser::MetsAnglaisActif(bool actif) const
{
    ArticleParser const *const t = chargeur->Table();
    if (t != nullptr && t->MetsLangueAnglaiseActive != nullptr)
        t->MetsLangueAnglaiseActive(chargeur->Poignee(), actif);
}

#undef QUORVEL_APPEL_TABLE

// ---- the controller ----

namespace {

UniChaine Tr(char const *texte, char const *contexte = nullptr)
{
    // A null context is replaced by an empty view, since building a string_view from a null
    // pointer is undefined.
    return UniChaine(TraduisPourApplication(texte, contexte ? std::string_view(contexte) : std::string_view()));
}

UniChaine Encode(UniChaine const &texte)
{
    return texte.DonneChaineEchappayPourcent(UniChaine(), UniChaine());
}

UniChaine Apostrophes(UniChaine texte)
{
    texte.NormaliseApostrophe(u'\'');
    return texte;
}

UniChaine FormeDuMot(InterfaceRovavo_MotResultat const *mot)
{
    if (!mot)
        return {};
    UniChaine const forme = mot->FormeCanonique();
    return forme.EstVide() ? mot->ChaineMot() : forme;
}

eLangue Autre(eLangue langue)
{
    // Just two editions are handled here: a language that is neither English nor French has
    // English for its other, and Code gives "fr" for it.
    return langue == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais;
}

QString Code(eLangue langue)
{
    return langue == eLangue::Anglais ? QStringLiteral("en") : QStringLiteral("fr");
}

bool ReponseLisible(ReponseRequete const &r)
{
    // Exactly 200 and within the size limit. A 404 or an oversized answer is treated as no answer,
    // and the callers go on to their fallback.
    return r.DonneErreur() == ReponseRequete::eAucuneErreur && r.DonneStatusCode() == 200 &&
           r.DonneTailleContenuDisponible() <= encyclopedie::kTailleMaxReponse;
}

QByteArray Corps(ReponseRequete const &r)
{
    return QString(r.DonneContenuReponse()).toUtf8();
}

} // namespace

CtrlWikipedia::CtrlWikipedia(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *definitions,
                             QString const &dossierBibliotheque)
    : CtrlDictionnaires(proprietaire, definitions), garde(std::make_unique<QObject>())
{
    typeOuvrageMoteur = kOuvrageEncyclopedie;
    // The configuration is read afresh: a process that moves to another
    // installation (a test's) finds that one's.
    UniChaine const config = articleparser::DonneDossierConfiguration();
    UniChemin const chemin =
        config.EstVide() ? UniChemin() : UniChemin(UniChaine(QString(config) + QStringLiteral("/serveur.json")));
    hotes = std::make_unique<HotesEncyclopedie>(articleparser::LisHotesEncyclopedieDepuis(chemin));
    // One edition's host in the file is enough. Without it serviceConfigure is not raised,
    // LanceChargementPage refuses to load and the address search uses the plain article address.
    for (char16_t const *membre : {u"fr", u"en"})
        if (!chemin.EstVide() &&
            !articleparser::HoteDeValeur(QString(serveur_json::LisMembreObjetFichier(chemin, UniChaine(u"Encyclopedie"),
                                                                                     UniChaine(membre))))
                 .isEmpty())
            serviceConfigure = true;

    transformeur = std::make_unique<TableArticleParser>(dossierBibliotheque);
    if (!transformeur->EstChargee())
        return;
    transformeur->MetsFrancaisActif(LangueActive(eLangue::Francais));
    transformeur->MetsAnglaisActif(LangueActive(eLangue::Anglais));
    ressourcesInstallees = transformeur->DonneRessources();
    ressources = ressourcesInstallees;
    // Without a complements server each resource is its installed copy.
    for (RessourceArticleParser &r : ressources)
        if (r.adresse.EstVide())
            r.contenu = r.contenuLocal;
}

CtrlWikipedia::~CtrlWikipedia()
{
    AnnuleRequetes();
    for (std::shared_ptr<ReponseRequete> const &r : requetesRecherche)
        if (r && !r->EstAnnulay())
            r->AnnuleRequete();
    // No completion runs once the guard is gone: they all come back on the GUI
    // thread, where this runs.
    garde.reset();
    rappel = nullptr;
}

bool CtrlWikipedia::LangueActive(eLangue langue) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    // The transformer's language flags are the process's: a controller without
    // a context (a test's) leaves both editions recognised.
    return contexte ? contexte->LangueEstActive(langue) : true;
}

UniChaine CtrlWikipedia::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(DonneLangue(), nombre);
}

UniChaine CtrlWikipedia::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    UniChaine nom = contexte ? InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageEncyclopedie, nombre, false, langue)
                             : UniChaine();
    if (nom.EstVide())
        nom = Tr("Encyclopédie Wikipédia");
    return nom;
}

UniChaine CtrlWikipedia::DonneTitrePage(UniChaine const &, bool)
{
    if (!transformeur->EstChargee())
        return {};
    UniChaine const titre = transformeur->DonneTitre(urlCourante);
    // Image and article titles differ: "Image Wikipédia - Lune : Lune.jpg" against "Encyclopédie
    // Wikipédia - Lune". The article named before an image is the last one visited, which MetsUrl
    // remembers.
    if (transformeur->EstUrlImage(urlCourante))
        return Tr("Image Wikipédia") + UniChaine(u" - ") + titreArticle + UniChaine(u" : ") + titre;
    if (transformeur->EstUrlArticle(urlCourante) || transformeur->EstUrlArticleAvecAncre(urlCourante))
        return Tr("Encyclopédie Wikipédia") + UniChaine(u" - ") + titre;
    return titre;
}

QorvDefs::eTypeDictionnaire CtrlWikipedia::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoEncyclopedie;
}

int CtrlWikipedia::DonneNoSelection() const { return 0; }
bool CtrlWikipedia::ASelection() const { return true; }
int CtrlWikipedia::DonneGenreOuvrage() const { return 2; }
int CtrlWikipedia::DonneGenreTemporaire() const { return 1; }
bool CtrlWikipedia::AfficheVedette() const { return false; }

bool CtrlWikipedia::EstDisponible() const
{
    return transformeur && transformeur->EstChargee();
}

bool CtrlWikipedia::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

bool CtrlWikipedia::PrendsMarqueARafraichir()
{
    bool const marque = EstARafraichir();
    EffaceMarqueARafraichir();
    return marque;
}

void CtrlWikipedia::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    // The word is changed before the owner is told, the reverse of
    // CtrlSynonymesAntonymes::PrendsMot. No search starts here: the address waits for
    // LanceRechercheAdresse.
    if (mot) {
        RemplaceMot(mot);
        texteVedette = FormeDuMot(mot);
    } else {
        if (motCourant)
            motCourant->Vide();
        texteVedette = UniChaine();
    }
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
}

// ---- addresses ----

UniChaine CtrlWikipedia::HoteEdition(eLangue langue) const
{
    return langue == eLangue::Anglais ? hotes->anglais : hotes->francais;
}

UniChaine CtrlWikipedia::PrefixeArticle(eLangue langue) const
{
    return UniChaine(u"https://") + HoteEdition(langue) + UniChaine(u"/wiki/");
}

UniChaine CtrlWikipedia::PrefixeImage(eLangue langue) const
{
    return PrefixeArticle(langue) + UniChaine(langue == eLangue::Anglais ? u"File:" : u"Fichier:");
}

UniChaine CtrlWikipedia::PrefixeRecherche(eLangue langue) const
{
    // These names are already percent-encoded: %C3%A9 is é and %3A the colon, so the French one
    // reads Spécial:Recherche. Encoding the result again would turn each % into %25.
    return PrefixeArticle(langue) +
           UniChaine(langue == eLangue::Anglais ? u"Special%3ASearch/" : u"Sp%C3%A9cial%3ARecherche/");
}

UniChaine CtrlWikipedia::DonnePrefixeInterne() const
{
    return UniChaine(u"https://") + hotes->motHoteInterne + UniChaine(u"/");
}

UniChaine CtrlWikipedia::DonneDossierEncyclopedie()
{
    // The display folder as the transformer finds it, from the program folder.
    QString const affichage = QString(articleparser::DonneDossierAffichageDictionnaires());
    if (affichage.isEmpty())
        return {};
    // The folder sits beside the display folder: /app/Affichage becomes /app/Wikipedia. cleanPath
    // works on the text alone, so the folder need not exist.
    return UniChaine(QDir::cleanPath(affichage + QStringLiteral("/../Wikipedia")));
}

// Sets the current address in one standard spelling and says whether it changed. The scheme and
// the apostrophes are settled before the comparison, so the same page under http or with another
// apostrophe is not taken for a new one.
bool CtrlWikipedia::MetsUrl(UniChaine const &adresse)
{
    UniChaine a = adresse;
    // Dropping four characters removes "http" and keeps the colon with what follows, ready to go
    // after "https". An https address does not match the test, its fifth character being s.
    if (a.CommencePar(UniChaine(u"http:")))
        a = UniChaine(u"https") + UniChaine(std::u16string_view(a.Texte()).substr(4));
    a = Apostrophes(a);
    bool change = false;
    if (!(a == urlCourante)) {
        urlCourante = a;
        // An image address leaves titreArticle alone, so that an image page can still name the
        // article it was opened from.
        if (EstArticle(a) || EstArticleAvecAncre(a))
            titreArticle = transformeur->DonneTitre(a);
        change = true;
    }
    resume = DonneTitreAffiche();
    return change;
}

UniChaine CtrlWikipedia::DonneTitreAffiche() const
{
    if (!transformeur->EstChargee())
        return {};
    UniChaine const titre = transformeur->DonneTitre(urlCourante);
    if (transformeur->EstUrlImage(urlCourante))
        return titreArticle + UniChaine(u" : ") + titre;
    if (urlCourante == DonnePrefixeInterne() + UniChaine(u"legal.html"))
        return Tr("Avis de non-responsabilité");
    return titre;
}

bool CtrlWikipedia::EstPageImage(UniChaine const &adresse) const { return transformeur->EstUrlImage(adresse); }
bool CtrlWikipedia::EstArticle(UniChaine const &adresse) const { return transformeur->EstUrlArticle(adresse); }
bool CtrlWikipedia::EstArticleAvecAncre(UniChaine const &adresse) const
{
    return transformeur->EstUrlArticleAvecAncre(adresse);
}
bool CtrlWikipedia::EstLienInterne(UniChaine const &adresse) const { return transformeur->EstUrlInterne(adresse); }

bool CtrlWikipedia::TransformePageImage(UniChaine &page) const
{
    if (!transformeur->EstChargee())
        return false;
    std::optional<UniChaine> const image =
        transformeur->TransformePageImage(page, urlCourante, PrefixeImage(DonneLangue()), titreArticle);
    // The page is replaced only on success, so after false the caller still has the original.
    if (!image)
        return false;
    page = *image;
    return true;
}

bool CtrlWikipedia::InsereEntetePage(UniChaine &page) const
{
    if (!transformeur->EstChargee())
        return false;
    std::optional<UniChaine> const avecEntete = transformeur->InsereEntete(page, urlCourante);
    // Unlike in TransformePageImage, a failed insertion empties the page, while a missing library
    // leaves it as it was. Both give false.
    page = avecEntete ? *avecEntete : UniChaine();
    return avecEntete.has_value();
}

bool CtrlWikipedia::EstArticleBloque(UniChaine const &page) const
{
    if (!transformeur->EstChargee())
        return false;
    UniChaine titre = transformeur->DonneTitre(urlCourante);
    // The title is put into the form wiki addresses use before the library sees it: "Tour Eiffel"
    // becomes "Tour_Eiffel", then is percent-encoded.
    titre = titre.Remplace(UniChaine(u" "), UniChaine(u"_"));
    return transformeur->EstArticleBloque(Encode(titre), page);
}

void CtrlWikipedia::ExecuteScriptsPage()
{
    if (!proprietaire)
        return;
    // These run first whatever the languages; the translation links below are added just when both
    // French and English are active.
    for (char16_t const *script :
         {u"MarquerLiensExternes();", u"ConstruirePiedDePage();", u"DeplacerBlocMediaWikiIndicators();"})
        proprietaire->ExecuteJavaScript(this, UniChaine(script));
    if (!LangueActive(eLangue::Francais) || !LangueActive(eLangue::Anglais))
        return;
    // Every argument enters the page as a string literal.
    auto litteral = [](QString const &texte) {
        // Backslash and double quote get a backslash. Control characters, the separators U+2028
        // and U+2029 and the less-than sign become Unicode escapes, so a text can neither close
        // the literal, nor break the line, nor open a tag.
        QString echappe;
        for (QChar const c : texte) {
            if (c == u'\\' || c == u'"')
                echappe += u'\\';
            if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029) || c == u'<')
                echappe += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                echappe += c;
        }
        return QStringLiteral("\"") + echappe + QStringLiteral("\"");
    };
    struct Lien {
        char const *selecteur;
        char const *texte;
    };
    for (Lien const lien : {Lien{".interlanguage-link.interwiki-fr a", "en français"},
                            Lien{".interlanguage-link.interwiki-en a", "en anglais"}}) {
        QString const script = QStringLiteral("AfficherLienTraduction(%1, %2);")
                                   .arg(litteral(QString::fromUtf8(lien.selecteur)),
                                        litteral(QString(Tr(lien.texte, "Wikipédia"))));
        proprietaire->ExecuteJavaScript(this, UniChaine(script));
    }
}

UniChaine CtrlWikipedia::DonneUrlPageRecherche() const
{
    UniChaine const titre = transformeur->DonneTitre(urlCourante);
    return PrefixeRecherche(DonneLangue()) + titre.DonneChaineEchappayPourcent(UniChaine(u"#"), UniChaine());
}

UniChaine CtrlWikipedia::DonneNomPageLocale(int genre) const
{
    static char16_t const *const kNoms[] = {u"PageAdulteWiki", u"PageAttenteWiki", u"PageErreurWiki"};
    // A kind outside 0 to 2 leaves the first part empty instead of reading past the table. Kind 1
    // gives PageAttenteWiki, then the application's language code, then .html.
    UniChaine nom = genre >= 0 && genre < 3 ? UniChaine(kNoms[genre]) : UniChaine();
    nom += NomLangue::CodeISOMaj(Traductions::DonneLanguePourApplicationCourante());
    return nom + UniChaine(u".html");
}

UniChaine CtrlWikipedia::DonneUrlArticleSansService(InterfaceRovavo_MotResultat const *mot, eLangue langue) const
{
    // The article address is guessed from the word's own form, with no request. It serves when no
    // search can be made and when a search finds nothing; a null word gives the bare prefix.
    return PrefixeArticle(langue) + Encode(Apostrophes(FormeDuMot(mot)));
}

// ---- requests ----

std::shared_ptr<ReponseRequete> CtrlWikipedia::Get(UniChaine const &adresse, bool suivreRedirections,
                                                   std::function<void(std::shared_ptr<ReponseRequete>)> fin)
{
    RequeteInternet requete;
    requete.MetsUrl(adresse);
    requete.MetsTimeout(delaiRequetes);
    // The window follows redirections itself, so that it can count them and
    // refuse what is not https.
    requete.MetsResousRedirection(suivreRedirections);
    ConnexionInternetQt connexion;
    // The connection is local to this call; the shared reply is what callers keep in order to
    // cancel. The guard object goes with each request, which is how the destructor stops the
    // completions.
    return connexion.ExecuteGet(requete, std::move(fin), garde.get(), nbk::FileOperations::Principale());
}

void CtrlWikipedia::AnnuleRequetes()
{
    for (std::shared_ptr<ReponseRequete> const &r : requetes)
        if (r && !r->EstAnnulay())
            r->AnnuleRequete();
    requetes.clear();
}

bool CtrlWikipedia::RessourcesCompletes() const
{
    for (RessourceArticleParser const &r : ressources)
        if (r.contenu.EstVide())
            return false;
    return true;
}

void CtrlWikipedia::InvalideRessources()
{
    // Just raises a flag: the resources are read again by the next LanceChargementPage, and a load
    // under way keeps those it started with.
    ressourcesInvalides = true;
}

unsigned CtrlWikipedia::LanceChargementPage(UniChaine const &adresse, Rappel r)
{
    // The refusal is the largest unsigned value, and the callback is then neither kept nor called.
    // Otherwise the caller gets the serial number that its callback will receive.
    if (!EstDisponible() || !serviceConfigure)
        return static_cast<unsigned>(-1);
    reponsePage.reset();
    rappel = std::move(r);
    AnnuleRequetes();
    if (ressourcesInvalides) {
        ressourcesInstallees = transformeur->DonneRessources();
        ressources = ressourcesInstallees;
        // Resources with a server address lose their content, which makes them due for download
        // below; the others take their installed copy at once.
        for (RessourceArticleParser &res : ressources)
            res.contenu = res.adresse.EstVide() ? res.contenuLocal : UniChaine();
        ressourcesInvalides = false;
    }
    // If load 4 is still under way the new one is 5, and a late answer that captured 4 fails the
    // comparison in the completion methods.
    unsigned const serie = ++serieRequete;
    // Content kept from an earlier load is used again, so once the resources are filled a page
    // costs one request.
    if (!RessourcesCompletes())
        for (RessourceArticleParser const &res : ressources)
            if (res.contenu.EstVide() && !res.adresse.EstVide())
                requetes.push_back(Get(res.adresse, true, [this, serie](std::shared_ptr<ReponseRequete> reponse) {
                    FinRequeteRessource(reponse, serie);
                }));
    requetes.push_back(Get(adresse, false, [this, serie](std::shared_ptr<ReponseRequete> reponse) {
        FinRequetePage(reponse, serie);
    }));
    return serie;
}

void CtrlWikipedia::FinRequetePage(std::shared_ptr<ReponseRequete> const &reponse, unsigned serie)
{
    // Removed before the tests, because LivreSiTermine waits for the list to be empty. The reply
    // is kept whatever its status: judging a 404 is left to the callback.
    std::erase(requetes, reponse);
    if (serie != serieRequete || !reponse || reponse->EstAnnulay())
        return;
    reponsePage = reponse;
    LivreSiTermine(serie);
}

// Settles the content of one resource: the download if it is verified, else the installed copy. A
// resource with neither is dropped from the list, so a failed download does not hold the page
// back.
void CtrlWikipedia::FinRequeteRessource(std::shared_ptr<ReponseRequete> const &reponse, unsigned serie)
{
    std::erase(requetes, reponse);
    if (serie != serieRequete || !reponse || reponse->EstAnnulay())
        return;
    UniChaine const adresse = reponse->DonneRequete().DonneUrl();
    for (auto it = ressources.begin(); it != ressources.end(); ++it) {
        if (!(it->adresse == adresse))
            continue;
        // A download replaces the installed copy only when it is that copy
        // (same SHA-256): a server can never change what the pages run.
        QByteArray const recu = ReponseLisible(*reponse) ? Corps(*reponse) : QByteArray();
        // Both sides go through text and back to UTF-8 before hashing, so the comparison is made
        // on the same encoding.
        QByteArray const local = QString(it->contenuLocal).toUtf8();
        bool const verifie = !recu.isEmpty() && adresse.CommencePar(UniChaine(u"https://")) &&
                             QCryptographicHash::hash(recu, QCryptographicHash::Sha256) ==
                                 QCryptographicHash::hash(local, QCryptographicHash::Sha256);
        if (verifie)
            it->contenu = UniChaine(QString::fromUtf8(recu));
        else if (it->contenuLocal.EstVide())
            ressources.erase(it);
        else
            it->contenu = it->contenuLocal;
        // The erase above has invalidated the iterator, so the loop must stop here rather than
        // advance.
        break;
    }
    LivreSiTermine(serie);
}

// Called by both completion methods; the last answer in delivers. With three resources and a page,
// the first three calls find requests pending and return, whatever the order.
void CtrlWikipedia::LivreSiTermine(unsigned serie)
{
    if (!requetes.empty() || serie != serieRequete)
        return;
    // The transformer keeps its installed sheets unless every resource came
    // from the complements server: it drops what it does not trust.
    bool toutesTelechargees = !ressources.empty();
    // One resource without a server address, or left without content, is enough to skip the call
    // to MetsRessources; so is an empty list, through the initial value.
    for (RessourceArticleParser const &r : ressources)
        if (r.adresse.EstVide() || r.contenu.EstVide())
            toutesTelechargees = false;
    if (toutesTelechargees)
        transformeur->MetsRessources(ressources);
    if (rappel && reponsePage) {
        // The callback may start another load, which overwrites rappel and reponsePage. The local
        // copies keep the running function and its page alive until it returns.
        Rappel const r = rappel;
        std::shared_ptr<ReponseRequete> const page = reponsePage;
        r(page, static_cast<int>(serie));
    }
}

// ---- the article's address ----

void CtrlWikipedia::LanceRechercheAdresse(InterfaceRovavo_MotResultat const *mot, eLangue langue,
                                          std::optional<UniChaine> titre)
{
    // The new number outdates the previous search, whose requests are cancelled and forgotten; an
    // answer already on its way is refused by its old number.
    unsigned const serie = ++serieRecherche;
    for (std::shared_ptr<ReponseRequete> const &r : requetesRecherche)
        if (r && !r->EstAnnulay())
            r->AnnuleRequete();
    requetesRecherche.clear();
    if (langue != eLangue::Anglais)
        langue = eLangue::Francais;
    // Worked out now and captured by value, because mot belongs to the caller and may be gone when
    // the answers come.
    UniChaine const repli = DonneUrlArticleSansService(mot, langue);
    // With no search possible the address is set at once, without marking the page or calling the
    // owner; RetablisEtat does its own marking.
    if (!EstDisponible() || !serviceConfigure || (!mot && !titre)) {
        rechercheEnCours = false;
        MetsUrl(repli);
        return;
    }
    // A given title is taken as already encoded, whereas the word's form is encoded here.
    UniChaine t = titre ? *titre : Encode(FormeDuMot(mot));
    if (t.EstVide() && mot)
        t = mot->ChaineMot();
    rechercheEnCours = true;
    urlCourante = UniChaine();
    // The word's translation, for the other edition's language links.
    UniChaine traduction;
    if (mot && interface) {
        // The translation is optional: if the engine throws, it stays empty and the second request
        // is not made.
        try {
            std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const traductions =
                mot->Traductions(Autre(langue), interface.get());
            if (!traductions.empty() && traductions.front())
                traduction = FormeDuMot(traductions.front().get());
        } catch (...) {
        }
    }
    UniChaine const recherche = UniChaine(u"https://") + HoteEdition(langue) +
                                UniChaine(u"/w/api.php?action=opensearch&utf8&search=") + Apostrophes(t);
    requetesRecherche.push_back(Get(recherche, true, [this, serie, langue, repli,
                                                     traduction](std::shared_ptr<ReponseRequete> reponse) {
        if (serie != serieRecherche || !reponse || reponse->EstAnnulay())
            return;
        UniChaine const adresse =
            ReponseLisible(*reponse) ? encyclopedie::LisReponseRechercheOuverte(Corps(*reponse), HoteEdition(langue))
                                     : UniChaine();
        if (!adresse.EstVide() || traduction.EstVide()) {
            AdresseTrouvee(serie, adresse.EstVide() ? repli : adresse);
            return;
        }
        // The detour through the other edition: for an English word translated as "chat", the
        // French edition is asked which English article its page "chat" links to, with lllang=en.
        eLangue const autre = Autre(langue);
        UniChaine const liens = UniChaine(u"https://") + HoteEdition(autre) +
                                UniChaine(QStringLiteral("/w/api.php?action=query&redirects&prop=langlinks&lllang=%1"
                                                         "&format=json&utf8&titles=")
                                              .arg(Code(langue))) +
                                Encode(Apostrophes(traduction));
        requetesRecherche.push_back(Get(liens, true, [this, serie, langue, repli](std::shared_ptr<ReponseRequete> r) {
            if (serie != serieRecherche || !r || r->EstAnnulay())
                return;
            UniChaine const titreLie =
                ReponseLisible(*r) ? encyclopedie::LisReponseLiensLangues(Corps(*r), Code(langue)) : UniChaine();
            // The linked title becomes an address of the wanted edition, spaces first turned to
            // underscores; with no link the plain address made at the start is used.
            AdresseTrouvee(serie, titreLie.EstVide()
                                      ? repli
                                      : PrefixeArticle(langue) +
                                            Encode(titreLie.Remplace(UniChaine(u" "), UniChaine(u"_"))));
        }));
    }));
}

void CtrlWikipedia::AdresseTrouvee(unsigned serie, UniChaine const &adresse)
{
    if (serie != serieRecherche)
        return;
    rechercheEnCours = false;
    requetesRecherche.clear();
    MetsUrl(adresse);
    // Marked even when the address is the one shown before, because it was emptied for the search
    // and the window is waiting for a result.
    MarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
}

// ---- states ----

EtatAbstrait *CtrlWikipedia::CreeEtat()
{
    auto *const etat = new EtatWikipedia();
    etat->Chaines[0] = urlCourante;
    bool const image = EstPageImage(urlCourante);
    UniChaine const titre = transformeur->DonneTitre(urlCourante);
    // An image is filed under the article it belongs to, and its own title goes into the label.
    etat->ChaineMot = image ? titreArticle : titre;
    if (image) {
        UniChaine nom = Tr("Image Wikipédia") + UniChaine(u" : ") + titre;
        // From 21 characters on, the first 20 are kept and an ellipsis added, so the label never
        // exceeds 21. With the French label, "Image Wikipédia : Lune.jpg" has 26 and becomes
        // "Image Wikipédia : Lu…".
        if (nom.Longueur() >= 21)
            nom = UniChaine(std::u16string_view(nom.Texte()).substr(0, 20)) + UniChaine(u"\u2026");
        etat->Ouvrage = nom;
    } else if (EstArticle(urlCourante) || EstArticleAvecAncre(urlCourante)) {
        etat->Ouvrage = Tr("Encyclopédie Wikipédia");
    }
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlWikipedia::RetablisEtat(EtatAbstrait const *etat)
{
    // A null state is accepted: the scrolling goes to 0 and the address is searched for.
    auto const *const wiki = dynamic_cast<EtatWikipedia const *>(etat);
    defilement = etat ? static_cast<float>(etat->Defilement) : 0.f;
    if (wiki && !wiki->DonneAdresse().EstVide()) {
        if (MetsUrl(wiki->DonneAdresse()))
            MarqueARafraichir();
    } else {
        // The address is looked for on the network: the window waits meanwhile.
        LanceRechercheAdresse(DonneMotResultat(), DonneLangue(), std::nullopt);
        MarqueARafraichir();
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

EtatAbstrait *CtrlWikipedia::CreeEtatPourLien(ParametresLien const &parametres)
{
    std::optional<UniChaine> const chaine = TrouveValeurParametreDeLien(parametres, std::string("chaine"));
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    // Null when there is neither a word nor a text to go by; otherwise the caller gets a state to
    // own.
    if (!mot && !chaine)
        return nullptr;
    auto *const etat = new EtatWikipedia();
    etat->TypeDictionnaire = QorvDefs::kDicoEncyclopedie;
    if (mot) {
        // The address is found when the state is shown (never waited for here).
        etat->ChaineCourante = mot->ChaineMot();
        etat->ChaineMot = mot->ChaineMot();
        etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
        etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
        etat->OptionRecherche.Langue = mot->DonneLangue();
        // The edition follows the word's language here, and the controller's in the branch without
        // a word; a language other than English goes to the French edition.
        if (chaine)
            etat->Chaines[0] = PrefixeArticle(mot->DonneLangue() == eLangue::Anglais ? eLangue::Anglais
                                                                                     : eLangue::Francais) +
                               Apostrophes(*chaine);
    } else {
        etat->Chaines[0] = PrefixeArticle(DonneLangue()) + Apostrophes(*chaine);
        etat->ChaineMot = *chaine;
    }
    return etat;
}
