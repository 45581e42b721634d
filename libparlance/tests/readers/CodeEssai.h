/*
 * Gives the reader tests a small shared Huffman code, conversions between byte vectors and memory
 * buffers, and a generator stub whose overrides return empty strings. A test writes a record as
 * bytes, wraps it in a buffer and passes that to a reader.
 */
#pragma once

// A tiny Huffman code for hand-made records: 'a' is 0, 'b' is 10, the escape 11.

#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"

inline nbk::CodeHuffmanUniChaine &CodeAB()
{
    static nbk::CodeHuffmanUniChaine code = [] {
        nbk::CodeHuffmanUniChaine c;
        c.DefinisCode(u'a', 0b0, 1);
        c.DefinisCode(u'b', 0b10, 2);
        c.DefinisEchappement(0b11, 2);
        // Building comes after the definitions, as the tree is made from them. The three codes
        // leave no gap (1/2 + 1/4 + 1/4 = 1), so two bits at most reach a leaf.
        c.ConstruisArbreDecodage();
        return c;
    }();
    return code;
}

using OctetsEssai = std::vector<unsigned char>;

inline nbk::TamponMemoire TamponEssai(OctetsEssai const &octets)
{
    nbk::TamponMemoire t;
    t.Mets(octets.data(), octets.size());
    // The write moves through the buffer; going back to the start lets a reader begin at the first
    // byte.
    t.PositionneAuDebut();
    return t;
}

inline OctetsEssai OctetsDe(nbk::TamponMemoire const &t)
{
    return OctetsEssai(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

// A work generator that only collects what the records write into its output.
class GenerateurEssai : public XMLGenerateurOuvrageImpl {
public:
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(XMLGenerateurGenerique::eTypeContenu) override { return UniChaine(); }
};
