// The dictionary summaries of the real modules, from each language's staged
// summaries file through the lexical interface: what the works say about a
// word, counted from the staged thesaurus and WordNet; and the staged file
// read back truncated.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/phonetics/ResumesDicosGestionnaire.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using Resume = ResumesDicos::Resume;
using Type = ResumesDicos::eTypeDictionnaire;

std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// The summaries of a word by kind, their entities decoded or not.
std::map<int, Resume> ParType(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot, bool decode)
{
    nbk::ListeT<Resume> resumes;
    EXPECT_TRUE(interface.DonneResumesPourMot(&mot, &resumes, decode, false));
    std::map<int, Resume> parType;
    for (Resume const &r : resumes)
        EXPECT_TRUE(parType.emplace(static_cast<int>(r.type), r).second) << "one summary per kind";
    return parType;
}

// The count a summary's text shows, in bold before its noun.
std::string Texte(unsigned nombre, char const *nom)
{
    return "<b>" + std::to_string(nombre) + "</b>&nbsp;" + nom;
}

// The count a summary's text shows; the stored count stops at 255, the text
// does not.
unsigned NombreDuTexte(std::string const &texte)
{
    std::size_t const debut = texte.find("<b>");
    std::size_t const fin = texte.find("</b>");
    if (debut != 0 || fin == std::string::npos || fin == 3)
        return 0;
    return static_cast<unsigned>(std::stoul(texte.substr(3, fin - 3)));
}

// The entities the summaries' texts use, as a display that does not read HTML
// shows them.
std::string Decode(std::string texte)
{
    for (auto const &[entite, car] : {std::pair<std::string, std::string>{"&nbsp;", "\u00a0"}, {"&eacute;", "\u00e9"}})
        for (std::size_t i = texte.find(entite); i != std::string::npos; i = texte.find(entite, i))
            texte.replace(i, entite.size(), car);
    return texte;
}

class ResumesBoutEnBout : public BoutEnBoutAvecInterface {};

TEST_F(ResumesBoutEnBout, UnMotDuDictionnaireADesResumesDeSesOuvrages)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        int type;
        char const *singulier;
        char const *pluriel;
        unsigned minimum; // what the installed work holds at least
    } const cas[] = {
        // The French thesaurus gives "vert" many synonyms (colour, unripe, vigorous).
        {u"vert", eLangue::Francais, "adj", 3, "synonyme", "synonymes", 5},
        // WordNet: "house" has several noun senses and synonyms ("home", "firm").
        {u"house", eLangue::Anglais, "nom", 1, "definition", "definitions", 5},
        {u"house", eLangue::Anglais, "nom", 3, "synonym", "synonyms", 3},
        // The combinations data: "couleur verte" in the installed manuals, its
        // citations, and the words met around "vert".
        {u"vert", eLangue::Francais, "adj", 5, "combinaison", "combinaisons", 1},
        {u"vert", eLangue::Francais, "adj", 8, "citation", "citations", 1},
        {u"vert", eLangue::Francais, "adj", 11, "mot associ&eacute;", "mots associ&eacute;s", 1},
        {u"house", eLangue::Anglais, "nom", 5, "combination", "combinations", 1},
        // The rhymes: "vert" rhymes with "hiver", "fer", "faire"... (more than
        // a count's byte holds), "light" with "night", "white"...
        {u"vert", eLangue::Francais, "adj", 14, "rime", "rimes", 300},
        {u"light", eLangue::Anglais, "adj", 14, "rhyme", "rhymes", 50},
        // A verb's conjugation: the written forms of its tables.
        {u"manger", eLangue::Francais, "verbe", 10, "forme", "formes", 30},
        {u"take", eLangue::Anglais, "verbe", 10, "form", "forms", 5},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(U8(UniChaine(c.mot))) + " " + std::to_string(c.type));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        std::map<int, Resume> const stockes = ParType(*interface, *mot, false);
        auto const it = stockes.find(c.type);
        ASSERT_NE(it, stockes.end());
        Resume const &r = it->second;
        unsigned const nombre = NombreDuTexte(U8(UniChaine(r.ChaineResume())));
        EXPECT_GE(nombre, c.minimum);
        EXPECT_EQ(r.Cardinalitay(), std::min(nombre, 255u));
        EXPECT_EQ(r.Info(), ResumesDicos::kInfoSansFiltrage | ResumesDicos::kInfoAvecFiltrage);
        std::string const attendu = Texte(nombre, nombre == 1 ? c.singulier : c.pluriel);
        EXPECT_EQ(U8(UniChaine(r.ChaineResume())), attendu);
        // One work's summary is the same text; a forced filter keeps it, as
        // it is shown with the filter on too.
        EXPECT_EQ(U8(interface->DonneResumePourMotEtOuvrage(mot.get(), c.type, 0)), attendu);
        EXPECT_EQ(U8(interface->DonneResumePourMotEtOuvrage(mot.get(), c.type, 1)), attendu);
        // Decoded, the entity is the no-break space.
        std::map<int, Resume> const decodes = ParType(*interface, *mot, true);
        EXPECT_EQ(U8(UniChaine(decodes.at(c.type).ChaineResume())), Decode(attendu));
    }
}

TEST_F(ResumesBoutEnBout, LeNombreDeRimesCompteLesMotsDeLArticleDesRimes)
{
    // The summary counts every word of the perfect rhymes (kinds 0, 1 and 3)
    // that the rhymes article, with its default filter, would show: each word
    // the article shows is counted. The article walks a bounded number of
    // keys per ending, so a large rhyme shows fewer words than it counts; a
    // small one shows them all.
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        bool tousMontres;
        char const *nom; // the noun after the count
    } const cas[] = {
        {u"vert", eLangue::Francais, "adj", false, "rimes"},
        {u"light", eLangue::Anglais, "adj", false, "rhymes"},
        // "syringe", "hinge", "fringe"...
        {u"orange", eLangue::Anglais, "nom", true, "rhymes"},
        {u"vinaigre", eLangue::Francais, "nom", true, "rime"},
        {u"wolf", eLangue::Anglais, "nom", true, "rhyme"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        std::unique_ptr<StructureRimes> const rimes(interface->DonneStructureRimes(
            mot.get(), OptionsTriRimes(), OptionsFiltreRimes(c.langue), UniChaine(), false));
        ASSERT_NE(rimes, nullptr);
        std::set<std::u16string> montres;
        for (GroupeRimes const *g : rimes->PreteGroupesRimes()) {
            auto const *impl = dynamic_cast<GroupeRimesImpl const *>(g);
            ASSERT_NE(impl, nullptr);
            int const type = static_cast<int>(impl->DonneTypeRimes());
            if (type == 0 || type == 1 || type == 3)
                for (MotRime const *m : g->PreteMotsRimes())
                    montres.insert(std::u16string(m->DonneChaineMot().Texte()));
        }
        ASSERT_FALSE(montres.empty());
        std::map<int, Resume> const resumes = ParType(*interface, *mot, false);
        ASSERT_EQ(resumes.count(14), 1u);
        std::string const texte = U8(UniChaine(resumes.at(14).ChaineResume()));
        unsigned const nombre = NombreDuTexte(texte);
        EXPECT_EQ(texte, Texte(nombre, c.nom));
        if (c.tousMontres) {
            EXPECT_FALSE(rimes->APlusDeResultats());
            EXPECT_EQ(nombre, montres.size());
        } else {
            EXPECT_GT(nombre, montres.size());
        }
    }
}

TEST_F(ResumesBoutEnBout, LesOuvragesQueLaLangueNaPasNeDonnentRien)
{
    // French has no free source of definitions: "vert" has no such summary.
    std::unique_ptr<InterfaceRovavo_MotResultat> const vert = Mot(u"vert", eLangue::Francais, "adj");
    ASSERT_NE(vert, nullptr);
    std::map<int, Resume> const resumesVert = ParType(*interface, *vert, false);
    EXPECT_EQ(resumesVert.count(1), 0u);
    // An adjective has no conjugation.
    EXPECT_EQ(resumesVert.count(10), 0u);
    EXPECT_TRUE(interface->DonneResumePourMotEtOuvrage(vert.get(), 1, 0).EstVide());
    // The caller's summaries stay in the list; a null list asks only whether
    // the word has summaries.
    nbk::ListeT<Resume> resumes;
    resumes.Ajoute(Resume(Type(9), 4, 1, nbk::ChaineN(u"d\u00e9j\u00e0")));
    ASSERT_TRUE(interface->DonneResumesPourMot(vert.get(), &resumes, false, false));
    ASSERT_GE(resumes.Taille(), 2u);
    EXPECT_EQ(static_cast<int>(resumes[0].type), 9);
    EXPECT_TRUE(interface->DonneResumesPourMot(vert.get(), nullptr, false, false));
    // No word, no summaries.
    EXPECT_FALSE(interface->DonneResumesPourMot(nullptr, &resumes, false, false));
    EXPECT_TRUE(interface->DonneResumePourMotEtOuvrage(nullptr, 3, 0).EstVide());
}

class Gestionnaire : public ResumesDicos::ResumesDicosGestionnaire {
public:
    using ResumesDicosGestionnaire::ResumesDicosGestionnaire;

protected:
    bool _AccepteResume(ContextePerso const &, Resume const &) const override { return true; }
};

TEST_F(ResumesBoutEnBout, LeFichierInstalleTronqueNeDonneRienDeFaux)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const vert = Mot(u"vert", eLangue::Francais, "adj");
    ASSERT_NE(vert, nullptr);
    std::filesystem::path const source =
        std::filesystem::path(std::getenv("QUORVEL_STAGE_DIR")) / "LingFR" / "Merlace.08.psi";
    QFile entree(QString::fromStdString(source.string()));
    ASSERT_TRUE(entree.open(QIODevice::ReadOnly));
    QByteArray const octets = entree.readAll();
    ASSERT_GT(octets.size(), 1024);
    nbk::ListeT<Resume> entiers;
    {
        Gestionnaire complet(UniChemin(QString::fromStdString(source.string())));
        ASSERT_TRUE(complet.DonneResumesPourNoMot(*Moteur::contexte, vert->NoMot(), &entiers, false));
        ASSERT_GT(entiers.Taille(), 0u);
    }
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath("Merlace.08.psi");
    // Cut in the header, in the key table and in the block store.
    for (qsizetype taille : {qsizetype(0), qsizetype(7), octets.size() / 3, octets.size() / 2, octets.size() - 1}) {
        SCOPED_TRACE(taille);
        QFile sortie(chemin);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(sortie.write(octets.constData(), taille), taille);
        sortie.close();
        std::unique_ptr<Gestionnaire> g;
        try {
            g = std::make_unique<Gestionnaire>(UniChemin(chemin));
        } catch (nbk::exceptions::Exception const &) {
            continue; // refused whole: the module then shows no summaries
        }
        nbk::ListeT<Resume> resumes;
        if (g->DonneResumesPourNoMot(*Moteur::contexte, vert->NoMot(), &resumes, false)) {
            // What is still read is what the whole file says, or nothing.
            for (Resume const &r : resumes) {
                bool trouve = false;
                for (Resume const &e : entiers)
                    trouve = trouve || e == r;
                EXPECT_TRUE(trouve) << U8(UniChaine(r.InfoChaine()));
            }
        }
        (void)g->DonneResumePourNoMot(*Moteur::contexte, vert->NoMot(), Type(3), false, 0);
    }
}

} // namespace
} // namespace boutenbout
