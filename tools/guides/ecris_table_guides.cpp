// The generator of a language's guide-tree node table: reads the guide's manifest
// (see modules/guides/FORMAT.md), checks it against the language's article folder,
// and writes a C++ source defining the table of NoeudGuideImpl that a language
// module hands to ArborescenceGuideImpl, with the numbers of the articles that a
// search ranks lower.
//
//   ecris_table_guides --manifeste <tsv> --articles <folder of <name>.xml>
//                      --langue FR|EN --fonction <C++ name> --sortie <source>
//
// The manifest is the single source of article numbers: every mistake in it (or an
// article it does not list, or an article that is not in the XHTML subset the
// guide search reads) stops the generator with the file, the line and the reason,
// and nothing is written. The output depends only on the inputs. Exit status 0 on
// success, 1 on a faulty input, 2 on a wrong command line.

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/OptionsOutil.h"

namespace fs = std::filesystem;

namespace {

struct Erreur : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Identifiant {
    int langue = 0;
    int numero = 0;
};

struct Noeud {
    int ligne = 0;
    int numero = 0;
    int parent = 0;
    std::string titre;
    std::string fichier; // empty: a node without article
    bool difficulte = false;
    bool multilingue = false;
    bool defavorise = false;
    std::vector<Identifiant> voirAussi;
    std::vector<Identifiant> equivalents;
};

std::vector<std::string> Decoupe(std::string const &ligne, char separateur)
{
    std::vector<std::string> champs;
    std::string::size_type debut = 0;
    for (;;) {
        std::string::size_type const fin = ligne.find(separateur, debut);
        champs.push_back(ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            return champs;
        debut = fin + 1;
    }
}

int LisNombre(std::string const &texte, bool positif, std::string const &champ)
{
    uint64_t valeur = 0;
    if (!LisEntier(texte, valeur) || valeur > 0x7FFFFFFF || (positif && valeur == 0))
        throw Erreur(champ + " attendu (entier" + (positif ? " positif" : "") + ") : « " + texte + " »");
    return static_cast<int>(valeur);
}

std::vector<Identifiant> LisIdentifiants(std::string const &texte)
{
    std::vector<Identifiant> ids;
    if (texte.empty() || texte == "-")
        return ids;
    for (std::string const &morceau : Decoupe(texte, ',')) {
        std::vector<std::string> const parties = Decoupe(morceau, '|');
        if (parties.size() != 2)
            throw Erreur("identifiant attendu (langue|numéro) : « " + morceau + " »");
        Identifiant id;
        id.langue = LisNombre(parties[0], true, "langue");
        if (id.langue != 1 && id.langue != 2)
            throw Erreur("langue 1 ou 2 attendue : « " + morceau + " »");
        id.numero = LisNombre(parties[1], true, "numéro");
        ids.push_back(id);
    }
    return ids;
}

bool EstNomFichier(std::string const &nom)
{
    return !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

Noeud LisLigne(std::string const &ligne, int noLigne)
{
    std::vector<std::string> const champs = Decoupe(ligne, '\t');
    if (champs.size() < 5 || champs.size() > 7)
        throw Erreur("de cinq à sept champs attendus, " + std::to_string(champs.size()) + " lus");
    Noeud n;
    n.ligne = noLigne;
    n.numero = LisNombre(champs[0], true, "numéro");
    n.parent = LisNombre(champs[1], false, "parent");
    n.titre = champs[2];
    if (n.titre.empty())
        throw Erreur("titre vide");
    if (champs[3] != "-") {
        if (!EstNomFichier(champs[3]))
            throw Erreur("nom de fichier attendu (lettres, chiffres, _ et -) : « " + champs[3] + " »");
        n.fichier = champs[3];
    }
    if (champs[4] != "-") {
        for (char c : champs[4]) {
            bool &drapeau = c == 'D' ? n.difficulte : c == 'M' ? n.multilingue : c == 'B' ? n.defavorise : n.difficulte;
            if ((c != 'D' && c != 'M' && c != 'B') || drapeau)
                throw Erreur(std::string("drapeaux attendus (D, M, B, chacun une fois) : « ") + champs[4] + " »");
            drapeau = true;
        }
    }
    if (champs.size() > 5)
        n.voirAussi = LisIdentifiants(champs[5]);
    if (champs.size() > 6)
        n.equivalents = LisIdentifiants(champs[6]);
    return n;
}

bool EstUTF8(std::string const &s)
{
    QByteArray const octets(s.data(), static_cast<qsizetype>(s.size()));
    QString const texte = QString::fromUtf8(octets);
    return texte.toUtf8() == octets;
}

// The nodes of the manifest, checked line by line and as a tree.
std::vector<Noeud> LisManifeste(std::string const &chemin)
{
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree)
        throw Erreur(chemin + " : lecture impossible");
    std::vector<Noeud> noeuds;
    std::map<int, int> lignes;
    // The path from the root to the last node, as the tree is built.
    std::vector<int> chemins;
    std::string ligne;
    int noLigne = 0;
    while (std::getline(entree, ligne)) {
        ++noLigne;
        try {
            if (!ligne.empty() && ligne.back() == '\r')
                throw Erreur("fin de ligne CR LF");
            if (!EstUTF8(ligne))
                throw Erreur("UTF-8 non valide");
            if (ligne.empty() || ligne[0] == '#')
                continue;
            Noeud n = LisLigne(ligne, noLigne);
            if (auto const vu = lignes.find(n.numero); vu != lignes.end())
                throw Erreur("numéro " + std::to_string(n.numero) + " déjà donné ligne " +
                             std::to_string(vu->second));
            while (!chemins.empty() && chemins.back() != n.parent)
                chemins.pop_back();
            if (n.parent != 0 && chemins.empty())
                throw Erreur("le parent " + std::to_string(n.parent) +
                             " n’est pas sur le chemin du nœud précédent (ordre en profondeur d’abord)");
            chemins.push_back(n.numero);
            lignes[n.numero] = noLigne;
            noeuds.push_back(std::move(n));
        } catch (Erreur const &e) {
            throw Erreur(chemin + ", ligne " + std::to_string(noLigne) + " : " + e.what());
        }
    }
    int guides = 0;
    for (Noeud const &n : noeuds)
        guides += n.parent == 0 ? 1 : 0;
    if (guides < 11 || guides > 12)
        throw Erreur(chemin + " : onze ou douze guides par sujet attendus sous la racine, " +
                     std::to_string(guides) + " lus");
    return noeuds;
}

// The text of an element, tags of inline children left out.
QString TexteElement(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
}

// Checks one article against the subset of XHTML that the guide search reads.
void VerifieArticle(fs::path const &chemin, Noeud const &noeud, std::set<std::string> const &fichiers)
{
    QFile fichier(QString::fromStdString(chemin.string()));
    if (!fichier.open(QIODevice::ReadOnly))
        throw Erreur("lecture impossible");
    QByteArray const octets = fichier.readAll();
    if (octets.startsWith("\xEF\xBB\xBF"))
        throw Erreur("marque d’ordre des octets");
    if (QString::fromUtf8(octets).toUtf8() != octets)
        throw Erreur("UTF-8 non valide");
    if (octets.contains("&#"))
        throw Erreur("référence numérique de caractère : écrire le caractère lui-même");
    static std::set<QString> const kBlocs = {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                             QStringLiteral("h4"), QStringLiteral("p")};
    static std::set<QString> const kEnLigne = {QStringLiteral("i"),   QStringLiteral("em"), QStringLiteral("s"),
                                               QStringLiteral("sup"), QStringLiteral("sub"), QStringLiteral("br"),
                                               QStringLiteral("a")};
    // Compared as the text reads, blanks of any kind collapsed.
    QString const titre = QString::fromStdString(noeud.titre).simplified();
    QXmlStreamReader xml(octets);
    bool titreVu = false, h1Vu = false, premierBloc = true;
    std::vector<QString> pile;
    while (!xml.atEnd()) {
        QXmlStreamReader::TokenType const t = xml.readNext();
        if (t == QXmlStreamReader::EndElement) {
            pile.pop_back();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        QString const nom = xml.name().toString();
        QString const parent = pile.empty() ? QString() : pile.back();
        auto const ligne = " (ligne " + std::to_string(xml.lineNumber()) + ")";
        bool admis;
        if (nom == u"html")
            admis = pile.empty();
        else if (nom == u"head" || nom == u"body")
            admis = parent == u"html";
        else if (nom == u"title")
            admis = parent == u"head";
        else if (kBlocs.count(nom))
            admis = parent == u"body";
        else
            admis = kEnLigne.count(nom) && (kBlocs.count(parent) || kEnLigne.count(parent)) && parent != u"br";
        if (!admis)
            throw Erreur("élément <" + nom.toStdString() + "> hors du sous-ensemble admis" + ligne);
        for (QXmlStreamAttribute const &a : xml.attributes()) {
            QString const attribut = a.qualifiedName().toString();
            bool const attributAdmis = (nom == u"html" && attribut == u"xml:lang") || (nom == u"a" && attribut == u"href");
            if (!attributAdmis)
                throw Erreur("attribut " + attribut.toStdString() + " de <" + nom.toStdString() + "> non admis" +
                             ligne);
        }
        if (nom == u"a") {
            QString const cible = xml.attributes().value(QStringLiteral("href")).toString();
            if (!cible.endsWith(u".xml") || !fichiers.count(cible.chopped(4).toStdString()))
                throw Erreur("lien vers un article absent du manifeste : « " + cible.toStdString() + " »" + ligne);
        }
        if (nom == u"title" || (nom == u"h1" && premierBloc)) {
            if (TexteElement(xml) != titre)
                throw Erreur("<" + nom.toStdString() + "> différent du titre du manifeste « " + noeud.titre + " »" +
                             ligne);
            (nom == u"title" ? titreVu : h1Vu) = true;
            premierBloc = premierBloc && nom != u"h1";
            continue; // readElementText consumed the end element
        }
        if (kBlocs.count(nom)) {
            if (premierBloc)
                throw Erreur("le corps doit commencer par <h1>" + ligne);
        }
        pile.push_back(nom);
    }
    if (xml.hasError())
        throw Erreur("XML mal formé : " + xml.errorString().toStdString() + " (ligne " +
                     std::to_string(xml.lineNumber()) + ")");
    if (!titreVu || !h1Vu)
        throw Erreur("<title> et <h1> du titre attendus");
}

void VerifieArticles(std::vector<Noeud> const &noeuds, fs::path const &dossier, std::string const &manifeste)
{
    std::set<std::string> fichiers;
    for (Noeud const &n : noeuds) {
        if (n.fichier.empty())
            continue;
        if (!fichiers.insert(n.fichier).second)
            throw Erreur(manifeste + ", ligne " + std::to_string(n.ligne) + " : article « " + n.fichier +
                         " » déjà listé");
    }
    for (Noeud const &n : noeuds) {
        if (n.fichier.empty())
            continue;
        fs::path const chemin = dossier / (n.fichier + ".xml");
        try {
            if (!fs::is_regular_file(chemin))
                throw Erreur("article absent");
            VerifieArticle(chemin, n, fichiers);
        } catch (Erreur const &e) {
            throw Erreur(chemin.string() + " (" + manifeste + ", ligne " + std::to_string(n.ligne) + ") : " +
                         e.what());
        }
    }
    std::error_code ec;
    for (fs::directory_entry const &f : fs::directory_iterator(dossier, ec)) {
        if (f.path().extension() != ".xml" || !fichiers.count(f.path().stem().string()))
            throw Erreur(f.path().string() + " : article absent du manifeste " + manifeste);
    }
    if (ec)
        throw Erreur(dossier.string() + " : lecture impossible (" + ec.message() + ")");
}

void VerifieIdentifiants(std::vector<Noeud> const &noeuds, int langue, std::string const &manifeste)
{
    std::set<int> numeros;
    for (Noeud const &n : noeuds)
        numeros.insert(n.numero);
    for (Noeud const &n : noeuds) {
        for (auto const *liste : {&n.voirAussi, &n.equivalents}) {
            for (Identifiant const &id : *liste) {
                if (id.langue == langue && !numeros.count(id.numero))
                    throw Erreur(manifeste + ", ligne " + std::to_string(n.ligne) + " : article " +
                                 std::to_string(id.langue) + "|" + std::to_string(id.numero) + " inconnu");
            }
        }
        for (Identifiant const &id : n.equivalents) {
            if (id.langue == langue)
                throw Erreur(manifeste + ", ligne " + std::to_string(n.ligne) +
                             " : un équivalent est un article de l’autre langue");
        }
    }
}

// A UTF-8 text as a char16_t literal whose source is plain ASCII.
std::string LitteralU16(std::string const &utf8)
{
    QString const texte = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string sortie = "u\"";
    char tampon[16];
    for (char32_t c : texte.toUcs4()) {
        if (c == U'"' || c == U'\\') {
            sortie += '\\';
            sortie += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            sortie += static_cast<char>(c);
        } else {
            std::snprintf(tampon, sizeof tampon, c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(c));
            sortie += tampon;
        }
    }
    return sortie + "\"";
}

std::string ListeIdentifiants(std::vector<Identifiant> const &ids)
{
    std::string s = "{";
    for (Identifiant const &id : ids) {
        if (s.size() > 1)
            s += ", ";
        s += "IdArticle(static_cast<eLangue>(" + std::to_string(id.langue) + "), " + std::to_string(id.numero) + ")";
    }
    return s + "}";
}

std::string Source(std::vector<Noeud> const &noeuds, std::string const &manifeste, std::string const &fonction)
{
    std::ostringstream s;
    s << "// Generated by ecris_table_guides from " << fs::path(manifeste).filename().string()
      << ": do not edit.\n\n"
         "#include <iterator>\n\n"
         "#include \"libparlance/personal/ArborescenceGuide.h\"\n"
         "#include \"modules/guides/TableGuides.h\"\n\n"
         "namespace guides {\n\nnamespace {\n\n"
         "NoeudGuideImpl *Noeuds()\n{\n"
         "    static NoeudGuideImpl noeuds[] = {\n";
    std::vector<int> defavorises;
    for (Noeud const &n : noeuds) {
        s << "        NoeudGuideImpl(" << n.numero << ", " << n.parent << ", " << LitteralU16(n.titre) << ", "
          << LitteralU16(n.fichier) << ", " << (n.difficulte ? "true" : "false") << ", "
          << (n.multilingue ? "true" : "false") << ", nullptr, " << ListeIdentifiants(n.voirAussi) << ", "
          << ListeIdentifiants(n.equivalents) << ", NoeudGuideImpl::kProduitCourant),\n";
        if (n.defavorise)
            defavorises.push_back(n.numero);
    }
    s << "    };\n    return noeuds;\n}\n\n"
         "// Ranked below the other articles in a search.\n"
         "constexpr int kDefavorises[] = {";
    for (std::size_t i = 0; i < defavorises.size(); ++i)
        s << (i ? ", " : "") << defavorises[i];
    // An array cannot be empty: a zero that no article carries stands in.
    s << (defavorises.empty() ? "0" : "") << "};\n\n} // namespace\n\n"
      << "TableGuides " << fonction << "()\n{\n"
      << "    return TableGuides{Noeuds(), " << noeuds.size() << "u, std::span<int const>(kDefavorises, "
      << defavorises.size() << "u)};\n}\n\n} // namespace guides\n";
    return s.str();
}

bool EstIdentifiantCpp(std::string const &nom)
{
    return !nom.empty() && !(nom[0] >= '0' && nom[0] <= '9') && std::all_of(nom.begin(), nom.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

int main(int argc, char **argv)
{
    std::string manifeste, articles, langue, fonction, sortie;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view const option = argv[i];
        std::string *valeur = EstOption(option, "manifeste") ? &manifeste
                              : EstOption(option, "articles") ? &articles
                              : EstOption(option, "langue")   ? &langue
                              : EstOption(option, "fonction") ? &fonction
                              : EstOption(option, "sortie")   ? &sortie
                                                              : nullptr;
        if (valeur == nullptr) {
            argc = 0;
            break;
        }
        *valeur = argv[i + 1];
    }
    if (argc % 2 == 0 || manifeste.empty() || articles.empty() || sortie.empty() || !EstIdentifiantCpp(fonction) ||
        (langue != "FR" && langue != "EN")) {
        std::fprintf(stderr, "usage : ecris_table_guides --manifeste <tsv> --articles <dossier> --langue FR|EN "
                             "--fonction <nom C++> --sortie <source>\n");
        return 2;
    }
    try {
        std::vector<Noeud> const noeuds = LisManifeste(manifeste);
        VerifieIdentifiants(noeuds, langue == "FR" ? 1 : 2, manifeste);
        VerifieArticles(noeuds, articles, manifeste);
        std::string const texte = Source(noeuds, manifeste, fonction);
        // Rewritten only when it changes, so that an unchanged manifest rebuilds nothing.
        std::ifstream ancien(sortie, std::ios::binary);
        std::ostringstream ancienTexte;
        ancienTexte << ancien.rdbuf();
        if (!ancien || ancienTexte.str() != texte) {
            ancien.close();
            std::string const temporaire = sortie + ".tmp";
            {
                std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
                f << texte;
                if (!f)
                    throw Erreur(sortie + " : écriture impossible");
            }
            std::error_code ec;
            fs::rename(temporaire, sortie, ec);
            if (ec) {
                fs::remove(temporaire, ec);
                throw Erreur(sortie + " : écriture impossible");
            }
        }
    } catch (Erreur const &e) {
        std::fprintf(stderr, "ecris_table_guides : %s\n", e.what());
        return 1;
    }
    return 0;
}
