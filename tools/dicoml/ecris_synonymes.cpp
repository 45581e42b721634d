// Writes a synonyms data file from a text source.
//
//   ecris_synonymes --source <text> --sortie <file>
//
// Tab-separated lines, "#" starts a comment line; each line adds to the last
// record opened above it:
//   MOT        word  marks  number          opens a word's synonyms record
//   ANTONYMES  word  marks  number          opens a word's antonyms record
//   SUPER      label                        a super-sense of the open word
//   GROUPE     label  marks  n1  n2  type   a group of the last super-sense
//   NUMERO     number  label  marks  n1  n2  type
//                                           a group reached by its number (the
//                                           see-also levels); its MARQUES and SYN
//                                           lines follow as for GROUPE
//   MARQUES    marks                        a marked sub-group of the last group
//   SYN        prefix  form  shown-form  suffix  context  word  valueA  group-key  valueB
//                                           a synonym of the last marked sub-group
//   SENS       number  groups               a sense of the open word; its groups
//                                           are "label:number" separated by ","
//   CLE        0|1  key  numbers            the group numbers of a key in the
//                                           third (0) or fourth (1) table
// Marks and numbers are ","-separated lists (marks 0 to 65535). A word given twice
// keeps its last record. A bad line stops the tool with "file:line: reason" and
// nothing is written.

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "tools/OptionsOutil.h"
#include "tools/dicoml/OutilDicoML.h"

using namespace dicoml_outil;

namespace {

nbk::ChaineN Texte(std::string const &t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

nbk::ListeC<uint16_t> Marques(std::string const &source, Ligne const &ligne, std::string const &texte)
{
    nbk::ListeC<uint16_t> marques;
    for (uint64_t v : Liste(source, ligne, texte, UINT16_MAX))
        marques.Ajoute(static_cast<uint16_t>(v));
    return marques;
}

uint32_t N32(std::string const &source, Ligne const &ligne, std::string const &texte)
{
    return static_cast<uint32_t>(Entier(source, ligne, texte, UINT32_MAX));
}

} // namespace

int main(int argc, char **argv)
{
    std::string source;
    std::string sortie;
    if (!LisSourceEtSortie(argc, argv, "ecris_synonymes", source, sortie))
        return 2;
    try {
        dicoml::EcrivainSynonymesML ecrivain;
        dicoml::CodeSynonymes const &code = ecrivain.Code();
        std::shared_ptr<dicoml::SynsMotML> mot;
        std::shared_ptr<dicoml::SynSuperSensML> super;
        std::shared_ptr<dicoml::SynGroupeML> groupe;
        std::shared_ptr<dicoml::SynsMarquesML> marques;
        auto exige = [&](Ligne const &ligne, size_t n, bool parent, char const *quoi) {
            if (ligne.champs.size() != n)
                Faute(source, ligne, std::string(quoi) + " takes " + std::to_string(n - 1) + " fields");
            if (!parent)
                Faute(source, ligne, std::string(quoi) + " has no record to go in");
        };
        for (Ligne const &ligne : LisSource(source)) {
            std::vector<std::string> const &c = ligne.champs;
            if (c[0] == "MOT" || c[0] == "ANTONYMES") {
                exige(ligne, 4, true, c[0].c_str());
                mot = std::make_shared<dicoml::SynsMotML>(code);
                mot->marques = Marques(source, ligne, c[2]);
                mot->nombre = Entier(source, ligne, c[3], UINT64_MAX);
                if (c[0] == "MOT")
                    ecrivain.AjouteSynonymes(N32(source, ligne, c[1]), mot);
                else
                    ecrivain.AjouteAntonymes(N32(source, ligne, c[1]), mot);
                super.reset();
                groupe.reset();
                marques.reset();
            } else if (c[0] == "SUPER") {
                exige(ligne, 2, mot != nullptr, "SUPER");
                super = std::make_shared<dicoml::SynSuperSensML>(code);
                super->libelle = Texte(c[1]);
                mot->superSens.Ajoute(super);
                groupe.reset();
                marques.reset();
            } else if (c[0] == "GROUPE") {
                exige(ligne, 6, super != nullptr, "GROUPE");
                groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
                groupe->libelle = Texte(c[1]);
                groupe->marques = Marques(source, ligne, c[2]);
                groupe->nombre1 = N32(source, ligne, c[3]);
                groupe->nombre2 = N32(source, ligne, c[4]);
                groupe->type = static_cast<uint8_t>(Entier(source, ligne, c[5], 255));
                super->groupes.Ajoute(groupe);
                marques.reset();
            } else if (c[0] == "NUMERO") {
                exige(ligne, 7, true, "NUMERO");
                groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
                groupe->libelle = Texte(c[2]);
                groupe->marques = Marques(source, ligne, c[3]);
                groupe->nombre1 = N32(source, ligne, c[4]);
                groupe->nombre2 = N32(source, ligne, c[5]);
                groupe->type = static_cast<uint8_t>(Entier(source, ligne, c[6], 255));
                ecrivain.AjouteGroupe(N32(source, ligne, c[1]), groupe);
                // What follows belongs to this group, not to the word above.
                mot.reset();
                super.reset();
                marques.reset();
            } else if (c[0] == "MARQUES") {
                exige(ligne, 2, groupe != nullptr, "MARQUES");
                marques = std::make_shared<dicoml::SynsMarquesML>(code, 1);
                marques->marques = Marques(source, ligne, c[1]);
                groupe->synsMarques.Ajoute(marques);
            } else if (c[0] == "SYN") {
                exige(ligne, 10, marques != nullptr, "SYN");
                auto syn = std::make_shared<dicoml::SynML>(code);
                syn->prefixe = Texte(c[1]);
                syn->forme = Texte(c[2]);
                syn->formeAffichee = Texte(c[3]);
                syn->suffixe = Texte(c[4]);
                syn->contexte = Texte(c[5]);
                syn->noMot = N32(source, ligne, c[6]);
                syn->valeurA = N32(source, ligne, c[7]);
                syn->cleGroupes = N32(source, ligne, c[8]);
                syn->valeurB = N32(source, ligne, c[9]);
                marques->syns.Ajoute(syn);
            } else if (c[0] == "SENS") {
                exige(ligne, 3, mot != nullptr, "SENS");
                auto sens = std::make_shared<dicoml::SynSensML>(code);
                sens->numero = N32(source, ligne, c[1]);
                if (!c[2].empty())
                    for (std::string const &g : Decoupe(c[2], ',')) {
                        std::size_t const deuxPoints = g.rfind(':');
                        if (deuxPoints == std::string::npos)
                            Faute(source, ligne, "a group is label:number");
                        sens->groupes.Ajoute({Texte(g.substr(0, deuxPoints)), N32(source, ligne, g.substr(deuxPoints + 1))});
                    }
                mot->sens.Ajoute(sens);
            } else if (c[0] == "CLE") {
                exige(ligne, 4, true, "CLE");
                uint64_t const table = Entier(source, ligne, c[1], 1);
                nbk::ListeC<uint32_t> numeros;
                for (uint64_t v : Liste(source, ligne, c[3], UINT32_MAX))
                    numeros.Ajoute(static_cast<uint32_t>(v));
                ecrivain.AjouteGroupes(table ? DonneesSynonymes::kGroupe1 : DonneesSynonymes::kGroupe0,
                                       N32(source, ligne, c[2]), std::move(numeros));
            } else {
                Faute(source, ligne, "unknown line kind \"" + c[0] + "\"");
            }
        }
        nbk::TamponMemoire donnees;
        ecrivain.Ecris(donnees);
        EcrisFichier(sortie, donnees);
    } catch (ErreurSource const &e) {
        std::fprintf(stderr, "ecris_synonymes: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_synonymes: %s\n", e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}
