/*
 * Separates reading an analysed word from storing it: code that holds a MotAnalyse reads through
 * virtual accessors, while MotAnalyseImpl receives its values once, in the constructor, and has no
 * setter. Two of the stored marks can be read only through the implementation class. Texts are
 * returned by value, so a result does not depend on the word's lifetime.
 */
#pragma once

// A word of an analysed sentence as the engine hands it out: where it lies, how it
// was written, its lexical form and numbers, and what the analysis found. MotAnalyse
// is the interface; MotAnalyseImpl holds the values, each returned unchanged.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT MotAnalyse {
public:
    // Must be spelled out: declaring the copy constructor below suppresses the implicit default
    // constructor, which derived classes need.
    MotAnalyse() = default;
    MotAnalyse(MotAnalyse const &) = default;
    // Virtual so that deleting a word through a MotAnalyse pointer also destroys the two texts of
    // the implementation.
    virtual ~MotAnalyse();

    virtual bool AnalyseSlmt() const = 0;
    virtual bool ADesErreurs() const = 0;
    virtual bool ARupture() const = 0;
    virtual UniChaine ChLexie() const = 0;
    virtual bool EstAutreLangue() const = 0;
    virtual bool EstInferay() const = 0;
    virtual UniChaine GraphieOrig() const = 0;
    virtual int NoCateg() const = 0;
    virtual int NoMot() const = 0;
    virtual int NoMotRepr() const = 0;
    virtual int PosDeb() const = 0;
    virtual int PosFin() const = 0;
    virtual int PosFinInclBlancs() const = 0;
};

class LIBPARLANCE_EXPORT MotAnalyseImpl : public MotAnalyse {
public:
    // The call ends in seven bools in a row, and ints convert silently too, so arguments in the
    // wrong order still compile; check them against this list.
    MotAnalyseImpl(int posDeb, int posFin, int posFinInclBlancs, UniChaine const &graphieOrig,
                   UniChaine const &chLexie, int noCateg, int noMot, int noMotRepr, bool analyseSlmt,
                   bool aDesErreurs, bool estInferay, bool estDoublon, bool estAutreLangue, bool aRupture,
                   bool estDansContexteNegatif);
    ~MotAnalyseImpl() override;

    bool AnalyseSlmt() const override { return analyseSlmt; }
    bool ADesErreurs() const override { return aDesErreurs; }
    bool ARupture() const override { return aRupture; }
    UniChaine ChLexie() const override { return chLexie; }
    bool EstAutreLangue() const override { return estAutreLangue; }
    bool EstInferay() const override { return estInferay; }
    UniChaine GraphieOrig() const override { return graphieOrig; }
    int NoCateg() const override { return noCateg; }
    int NoMot() const override { return noMot; }
    int NoMotRepr() const override { return noMotRepr; }
    int PosDeb() const override { return posDeb; }
    int PosFin() const override { return posFin; }
    int PosFinInclBlancs() const override { return posFinInclBlancs; }
    // This accessor and the next are not part of MotAnalyse: a caller needs the MotAnalyseImpl
    // type to reach them.
    virtual bool EstDoublon() const { return estDoublon; }
    virtual bool EstDansContexteNegatif() const { return estDansContexteNegatif; }

private:
    // The three positions are kept as given, with no check of their order or sign.
    int32_t posDeb;
    int32_t posFin;
    int32_t posFinInclBlancs;
    UniChaine graphieOrig;
    UniChaine chLexie;
    int32_t noCateg;
    int32_t noMot;
    int32_t noMotRepr;
    bool analyseSlmt;
    bool aDesErreurs;
    bool estInferay;
    bool estDoublon;
    bool estAutreLangue;
    bool aRupture;
    bool estDansContexteNegatif;
};
