/*
 * Finds the words that sound like a given transcription. A searcher turns the transcription into a
 * key, reads the entries the file holds under it, drops repeats of the same word and form,
 * recovers each form's spelling from the lexicon and asks the interface's search manager for its
 * dictionary form. RecherchePhonetiqueLexique only holds the references and hands out searchers:
 * one obtained from PreteChercheur goes back through RendsChercheur.
 */
#include "modules/common/lexical/RecherchePhonetiqueLexique.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace modules {

namespace {

class ChercheurPhonetiqueLexique : public ChercheurPhonetique {
public:
    ChercheurPhonetiqueLexique(phonetique::FichierPhonetique const &fichier, lexique::Lexique const &lexique,
                               InterfaceRovavoImpl &interface, eLangue langue)
        : fichier(fichier), lexique(lexique), interface(interface), langue(langue)
    {
    }

    // Appends to formes without emptying it and ignores the options. An empty key, or one the file
    // does not have, leaves the list as it was.
    void ChercheFormes(nbk::ChaineN const &phonetique, nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes,
                       Options const &) override
    {
        std::u16string const cle = phonetique::CleDeTranscription(std::u16string_view(phonetique.Prete()));
        std::vector<phonetique::EntreePhonetique> entrees;
        if (cle.empty() || !fichier.Entrees(cle, entrees)) {
            return;
        }
        // One result per written form of a word, whatever the regions that
        // pronounce it so.
        std::set<std::pair<uint32_t, uint8_t>> vus;
        for (phonetique::EntreePhonetique const &e : entrees) {
            // The same word and form may come once per region: (12, 0) for region 1 and (12, 0)
            // for region 2 give one result.
            if (!vus.insert({e.noMot, e.indiceForme}).second) {
                continue;
            }
            std::u16string const forme = FormeDuMot(e.noMot, e.indiceForme);
            // FormeDuMot returns an empty string for a rank outside the lexicon's forms, and such
            // an entry is skipped.
            if (forme.empty()) {
                continue;
            }
            std::shared_ptr<rdico::InfoFormeDico> info = interface.DonneGestionnaireRechercheDico()
                .DonneInfoFormePourNoMotIdentDico(static_cast<int>(e.noMot), InfoMotLexique::IdentDico(langue),
                                                  UniChaine(nbk::ChaineN(std::u16string_view(forme))), -1, 0);
            if (info) {
                formes.Ajoute(std::move(info));
            }
        }
    }

private:
    // The form of that index among the word's forms, as the transcriber counted
    // them (the word's own form first, each written form once).
    std::u16string FormeDuMot(uint32_t noMot, uint8_t indice) const
    {
        std::vector<lexique::Lexique::Lecture> lectures;
        lexique.FormesEntree(noMot, 0, lectures);
        std::vector<std::u16string> distinctes;
        for (lexique::Lexique::Lecture const &l : lectures) {
            if (std::find(distinctes.begin(), distinctes.end(), l.forme) == distinctes.end()) {
                distinctes.push_back(l.forme);
            }
        }
        // In the readings a, a, b the distinct forms are a and b, so rank 1 gives b and rank 2 an
        // empty string.
        return indice < distinctes.size() ? distinctes[indice] : std::u16string();
    }

    phonetique::FichierPhonetique const &fichier;
    lexique::Lexique const &lexique;
    InterfaceRovavoImpl &interface;
    eLangue langue;
};

} // namespace

RecherchePhonetiqueLexique::RecherchePhonetiqueLexique(phonetique::FichierPhonetique const &fichier_,
                                                       lexique::Lexique const &lexique_,
                                                       InterfaceRovavoImpl &interface_, eLangue langue_)
    : fichier(fichier_), lexique(lexique_), interface(interface_), langue(langue_)
{
}

ChercheurPhonetique *RecherchePhonetiqueLexique::PreteChercheur()
{
    // The caller holds the new searcher until it gives it back; it refers to the file, lexicon and
    // interface directly, not to this object.
    return new ChercheurPhonetiqueLexique(fichier, lexique, interface, langue);
}

void RecherchePhonetiqueLexique::RendsChercheur(ChercheurPhonetique *chercheur)
{
    delete chercheur;
}

} // namespace modules
