// ecris_resumes --langue fr|en --lexique <qlx> --dicos <language folder> --sortie <Merlace.08.psi>
//               [--cooccurrences <TSV>]
//
// Writes the dictionary summaries of every entry of the lexicon: for each
// work the staged data holds about the word, the number of its items and a
// short HTML text ("<b>4</b>&nbsp;synonymes"), shown whether the content
// filter is on or off. Works whose file is not in the folder are left out
// and said in the log; a word with no item in any work gets no key.
//   synonyms (3)     the thesaurus (Merlace.13S.FR.psi, Merlace.13.EN.psi):
//                    the distinct synonyms of the word's synonym groups;
//   definitions (1)  English only: the word's senses (Merlace.01-1.EN.psi over
//                    Merlace.01.EN.psi);
//   conjugation (10) a verb's distinct written forms in the lexicon, those its
//                    conjugation tables are made of;
//   rhymes (14)      the words that rhyme with the lemma, from the module's
//                    phonetic file (phonetique.<langue>.qph), cut into sounds
//                    as the rhymes cut them (ComptesRimes.h);
//   combinations (5), citations (8), lexical field (11): what the
//                    combinations data lists for the word, read from the
//                    co-occurrences its files are written from, through the
//                    same filling as the combinations writer (so that the
//                    counts are the files').
// Words are keyed by their entry number, as every data file of the module.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/phonetics/ResumesDicosGestionnaire.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/en/RimesEN.h"
#include "modules/fr/RimesFR.h"
#include "tools/combinaisons/EcrivainCombi.h"
#include "tools/combinaisons/LectureCooccurrences.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/resumes/ComptesRimes.h"

namespace {

using Resume = ResumesDicos::Resume;
using Type = ResumesDicos::eTypeDictionnaire;

constexpr uint16_t kAffichage = ResumesDicos::kInfoSansFiltrage | ResumesDicos::kInfoAvecFiltrage;

class MotsSens : public DonneesMotNoSens {
public:
    MotsSens(UniChaine const &chemin, DonneesSensML const &sens) : DonneesMotNoSens(chemin), sens(sens) {}
    DonneesSensML const &DonneDonneesSens() const override { return sens; }

private:
    DonneesSensML const &sens;
};

// The synonyms of one group and of the groups nested in it; only synonym
// groups count (hypernyms, hyponyms and antonyms are other works).
void AjouteGroupe(StructureSynGroupe const &groupe, std::set<nbk::ChaineN> &formes, int profondeur)
{
    if (groupe.type != 1 || profondeur > dicoml::kProfondeurMax)
        return;
    for (auto const &marques : groupe.synsMarques) {
        if (!marques)
            continue;
        for (auto const &syn : marques->syns)
            if (syn && !syn->forme.EstVide())
                formes.insert(syn->forme);
        for (auto const &sous : marques->groupes)
            if (sous)
                AjouteGroupe(*sous, formes, profondeur + 1);
    }
}

std::size_t CompteSynonymes(dicoml::DonneesSynonymesML const &donnees, uint32_t noMot)
{
    std::shared_ptr<StructureSynsMot> const mot = donnees.DonneStructureSynsMot(noMot);
    if (!mot)
        return 0;
    std::set<nbk::ChaineN> formes;
    for (auto const &superSens : mot->superSens)
        if (superSens)
            for (auto const &groupe : superSens->groupes)
                if (groupe)
                    AjouteGroupe(*groupe, formes, 0);
    for (auto const &sens : mot->sens)
        if (sens)
            for (auto const &info : sens->groupes)
                if (std::shared_ptr<StructureSynGroupe> const groupe = donnees.DonneGroupe(info.numero))
                    AjouteGroupe(*groupe, formes, 0);
    return formes.size();
}

// "<b>n</b>&nbsp;word", the word singular for one item.
Resume FaitResume(Type type, std::size_t nombre, char16_t const *singulier,
              char16_t const *pluriel)
{
    std::u16string texte = u"<b>";
    for (char c : std::to_string(nombre))
        texte += static_cast<char16_t>(c);
    texte += u"</b>&nbsp;";
    texte += nombre == 1 ? singulier : pluriel;
    return Resume(type, kAffichage, static_cast<uint8_t>(std::min<std::size_t>(nombre, 255)),
                  nbk::ChaineN(texte.c_str()));
}

// What the combinations data lists for a word.
struct ComptesCombi {
    std::size_t combinaisons = 0, citations = 0, champ = 0;
};

// The rhymes of every entry, counted over the module's phonetic file.
std::map<uint32_t, std::size_t> LisComptesRimes(phonetique::FichierPhonetique const &fichier,
                                                lexique::Lexique const &lex, bool francais)
{
    // An entry's forms, kept for the entry met last: the walk meets an
    // entry's forms one after the other.
    uint32_t noFormes = 0;
    std::vector<uint32_t> nosFormes;
    resumesrimes::SourcesComptes sources;
    sources.ecrit = [&](uint32_t no, uint8_t indice) -> std::optional<std::u16string> {
        if (no != noFormes) {
            lex.NosFormesEntree(no, nosFormes);
            noFormes = no;
        }
        if (indice >= nosFormes.size())
            return std::nullopt;
        std::optional<lexique::Lexique::Lecture> const l = lex.LectureDeFormeEntree(no, nosFormes[indice]);
        return l ? std::optional<std::u16string>(l->forme) : std::nullopt;
    };
    sources.lemme = [&](uint32_t no) -> std::optional<std::u16string> {
        std::optional<lexique::Lexique::Entree> const e = lex.EntreePourNo(no);
        return e ? std::optional<std::u16string>(e->lemme) : std::nullopt;
    };
    // The rhymes filter a word by its lemma's readings of that entry.
    std::vector<lexique::Lexique::Lecture> lectures;
    sources.classe = [&](uint32_t no) -> uint8_t {
        uint8_t classe = 0;
        if (std::optional<lexique::Lexique::Entree> const e = lex.EntreePourNo(no)) {
            lectures.clear();
            lex.Lectures(nbk::ChaineN(std::u16string_view(e->lemme)), lectures);
            for (lexique::Lexique::Lecture const &l : lectures)
                if (l.noEntree == no)
                    classe = std::max(classe, l.classeFrequence);
        }
        return classe;
    };
    // The first region is the one a user of the language has until he picks
    // another.
    sources.regionParDefaut = 1;
    eLangue const langue = francais ? eLangue::Francais : eLangue::Anglais;
    sources.frequenceMinimale = static_cast<int32_t>(OptionsFiltreRimes(langue).frequenceMinimale);
    return resumesrimes::CompteRimes(fichier, francais ? modules::ClassesRimesFR() : modules::ClassesRimesEN(),
                                     sources);
}

std::map<uint32_t, ComptesCombi> LisComptesCombi(std::string const &chemin, bool francais)
{
    cooccurrences::DonneesCombiLues const donnees = cooccurrences::LisCooccurrences(chemin);
    combinaisons::TablesValeursCombi const valeurs = cooccurrences::TablesValeursLangue(francais);
    cooccurrences::AssistantTables assistant(valeurs, francais ? eLangue::Francais : eLangue::Anglais);
    ecrivaincombi::EcrivainCombi ecrivain(assistant);
    cooccurrences::RemplisEcrivain(donnees, valeurs, ecrivain);
    std::map<uint32_t, ComptesCombi> comptes;
    for (ecrivaincombi::Mot const &m : ecrivain.mots) {
        if (m.noMot <= 0)
            continue;
        ComptesCombi &c = comptes[static_cast<uint32_t>(m.noMot)];
        for (auto const &groupe : m.groupes)
            c.combinaisons += groupe.size();
        c.citations += m.citations.size();
        for (auto const &groupe : m.champ)
            c.champ += groupe.elements.size();
    }
    return comptes;
}

template <typename Lecteur>
std::unique_ptr<Lecteur> Ouvre(std::filesystem::path const &chemin, char const *oeuvre)
{
    if (!std::filesystem::exists(chemin)) {
        std::printf("ecris_resumes: %s: no %s file, left out\n", chemin.string().c_str(), oeuvre);
        return nullptr;
    }
    return std::make_unique<Lecteur>(UniChemin(QString::fromStdString(chemin.string())));
}

} // namespace

int main(int argc, char **argv)
{
    std::string langue, lexique, dicos, sortie, cooccurrences;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "langue"))
            langue = argv[i + 1];
        else if (EstOption(argv[i], "lexique"))
            lexique = argv[i + 1];
        else if (EstOption(argv[i], "dicos"))
            dicos = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
        else if (EstOption(argv[i], "cooccurrences"))
            cooccurrences = argv[i + 1];
    }
    if ((argc != 9 && argc != 11) || (langue != "fr" && langue != "en") || lexique.empty() || dicos.empty() ||
        sortie.empty()) {
        std::fprintf(stderr, "usage: ecris_resumes --langue fr|en --lexique <qlx> --dicos <folder> --sortie <file> "
                             "[--cooccurrences <TSV>]\n");
        return 2;
    }
    bool const francais = langue == "fr";
    try {
        lexique::Lexique const lex{UniChemin(QString::fromStdString(lexique))};
        std::filesystem::path const dossier(dicos);
        auto const synonymes = Ouvre<dicoml::DonneesSynonymesML>(
            dossier / (francais ? "Merlace.13S.FR.psi" : "Merlace.13.EN.psi"), "synonyms");
        std::unique_ptr<DonneesSensMLFichier> sens;
        std::unique_ptr<MotsSens> motsSens;
        if (!francais) {
            sens = Ouvre<DonneesSensMLFichier>(dossier / "Merlace.01.EN.psi", "senses");
            if (sens && std::filesystem::exists(dossier / "Merlace.01-1.EN.psi"))
                motsSens = std::make_unique<MotsSens>(
                    UniChaine(QString::fromStdString((dossier / "Merlace.01-1.EN.psi").string())), *sens);
        }

        std::map<uint32_t, std::size_t> rimes;
        std::filesystem::path const cheminPhonetique = dossier / (francais ? "phonetique.fr.qph" : "phonetique.en.qph");
        try {
            if (auto const phonetique = Ouvre<phonetique::FichierPhonetique>(cheminPhonetique, "phonetic")) {
                // Another language's file would count rhymes with the wrong sounds.
                if (phonetique->Langue() != (francais ? 1 : 2)) {
                    std::fprintf(stderr, "ecris_resumes: %s: a phonetic file of another language\n",
                                 cheminPhonetique.string().c_str());
                    return 1;
                }
                rimes = LisComptesRimes(*phonetique, lex, francais);
            }
        } catch (nbk::exceptions::Exception const &e) {
            std::fprintf(stderr, "ecris_resumes: %s: %s\n", cheminPhonetique.string().c_str(),
                         UniChaine(e.MessageComplet()).DonneUTF8().get());
            return 1;
        }

        std::map<uint32_t, ComptesCombi> combis;
        if (!cooccurrences.empty())
            combis = LisComptesCombi(cooccurrences, francais);

        resumesdicos::EcrivainResumesDicos ecrivain;
        std::size_t nbSynonymes = 0, nbDefinitions = 0, nbCombis = 0, nbVerbes = 0, nbRimes = 0;
        std::vector<uint32_t> nosFormes;
        for (uint32_t no = 1; no <= lex.NbEntrees(); ++no) {
            nbk::ListeT<Resume> resumes;
            if (motsSens) {
                StructureMotNoSens mot;
                motsSens->DonneMotNoSens(no, mot);
                if (mot.sens.Taille() > 0) {
                    resumes.Ajoute(FaitResume(Type(1), mot.sens.Taille(), u"definition",
                                          u"definitions"));
                    ++nbDefinitions;
                }
            }
            if (synonymes) {
                std::size_t const n = CompteSynonymes(*synonymes, no);
                if (n > 0) {
                    resumes.Ajoute(francais ? FaitResume(Type(3), n, u"synonyme", u"synonymes")
                                            : FaitResume(Type(3), n, u"synonym", u"synonyms"));
                    ++nbSynonymes;
                }
            }
            if (std::optional<lexique::Lexique::Entree> const entree = lex.EntreePourNo(no);
                entree && (entree->categorie == lexique::Categorie::Verbe ||
                           entree->categorie == lexique::Categorie::Auxiliaire)) {
                lex.NosFormesEntree(no, nosFormes);
                if (!nosFormes.empty()) {
                    resumes.Ajoute(FaitResume(Type(10), nosFormes.size(),
                                              francais ? u"forme" : u"form", francais ? u"formes" : u"forms"));
                    ++nbVerbes;
                }
            }
            if (auto const it = combis.find(no); it != combis.end()) {
                ComptesCombi const &c = it->second;
                if (c.combinaisons > 0)
                    resumes.Ajoute(francais ? FaitResume(Type(5), c.combinaisons, u"combinaison", u"combinaisons")
                                            : FaitResume(Type(5), c.combinaisons, u"combination", u"combinations"));
                if (c.citations > 0)
                    resumes.Ajoute(francais ? FaitResume(Type(8), c.citations, u"citation", u"citations")
                                            : FaitResume(Type(8), c.citations, u"quotation", u"quotations"));
                if (c.champ > 0)
                    resumes.Ajoute(francais
                                       ? FaitResume(Type(11), c.champ, u"mot associ&eacute;", u"mots associ&eacute;s")
                                       : FaitResume(Type(11), c.champ, u"related word", u"related words"));
                ++nbCombis;
            }
            if (auto const it = rimes.find(no); it != rimes.end()) {
                resumes.Ajoute(francais ? FaitResume(Type(14), it->second, u"rime", u"rimes")
                                        : FaitResume(Type(14), it->second, u"rhyme", u"rhymes"));
                ++nbRimes;
            }
            if (resumes.Taille() > 0)
                ecrivain.Ajoute(no, resumes);
        }
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        tampon.Positionne(0);
        if (!EcritFichierEnEntier(sortie, tampon.DonneAdresse(), tampon.Taille())) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.c_str());
            return 1;
        }
        std::printf("ecris_resumes %s: %u entries, %llu with summaries (synonyms %zu, definitions %zu, verbs %zu, "
                    "combinations %zu, rhymes %zu), %llu bytes\n",
                    langue.c_str(), lex.NbEntrees(), static_cast<unsigned long long>(ecrivain.DonneNombreMots()),
                    nbSynonymes, nbDefinitions, nbVerbes, nbCombis, nbRimes, static_cast<unsigned long long>(tampon.Taille()));
    } catch (nbk::exceptions::Exception const &e) {
        // A data file the readers refuse.
        std::fprintf(stderr, "ecris_resumes: %s\n", UniChaine(e.MessageComplet()).DonneUTF8().get());
        return 1;
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_resumes: %s\n", e.what());
        return 1;
    }
    return 0;
}
