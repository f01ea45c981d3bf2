// The VST 2 program and bank file records, as far as JUCE's VST3 wrapper uses them: with
// JUCE_VST3_CAN_REPLACE_VST2 the VST3 build writes its state inside an "FBCh" bank record and
// reads states saved by the VST2 build. fst-dev does not provide this header.
//
// JUCE includes this file inside `namespace Vst2`; all fields are big-endian on disk and the
// wrapper swaps them itself. Layout: 4-byte fields, no padding.
#pragma once

typedef int fxInt32;

enum
{
    kTarvikFxProgramNameLength = 28,
    kTarvikFxBankReservedBytes = 124
};

struct fxProgram
{
    fxInt32 chunkMagic; // 'CcnK'
    fxInt32 byteSize;   // size of the record after this field
    fxInt32 fxMagic;    // 'FxCk' (parameters) or 'FPCh' (opaque chunk)
    fxInt32 version;
    fxInt32 fxID;       // the plug-in's unique ID
    fxInt32 fxVersion;
    fxInt32 numParams;
    char prgName[kTarvikFxProgramNameLength];

    union
    {
        float params[1];
        struct
        {
            fxInt32 size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    fxInt32 chunkMagic; // 'CcnK'
    fxInt32 byteSize;   // size of the record after this field
    fxInt32 fxMagic;    // 'FxBk' (programs) or 'FBCh' (opaque chunk)
    fxInt32 version;
    fxInt32 fxID;
    fxInt32 fxVersion;
    fxInt32 numPrograms;
    fxInt32 currentProgram;
    char future[kTarvikFxBankReservedBytes];

    union
    {
        fxProgram programs[1];
        struct
        {
            fxInt32 size; // offset 156
            char chunk[8]; // offset 160: the chunk's first bytes
        } data;
    } content;
};
