#pragma once
// The reporter's own decoder of x86 (i686) and x86-64 machine code into Intel-syntax text, for the
// "disassembling" section of the bug report. Portable: it reads a span of bytes and never touches memory
// outside it, so the report can decode whatever the failing function's bytes are, garbage included.
//
// The text follows the tool chain's disassembler (objdump -M intel) wherever that is practical, so that the
// two can be compared instruction by instruction: the mnemonic, prefixes the instruction does not consume
// written before it ("lock add", "rep stos", "rex.W jmp"), operands joined by "," with "BYTE PTR"… sizes,
// hexadecimal numbers with "0x", branch targets as absolute addresses and RIP-relative operands followed by
// "# " and the address they reach.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class TZECpuMode { X86, X64 };

struct TZEInstruction {
  std::size_t Length = 0;
  // The bytes form no instruction, or one cut off by the end of the span; Mnemonic is then "db" and Operands
  // the skipped bytes ("0xff" or "0x66,0xff").
  bool Undecodable = false;
  std::string Mnemonic;  // including the prefixes written before it
  std::string Operands;
  std::string Comment;  // the address a RIP-relative operand reaches, "0x…"; empty for all else

  // Mnemonic padded to 6 characters and a space, the operands, and "        # " + Comment when there is one.
  std::string Text() const;
};

// Decodes the instruction at the start of `code`, whose first byte lies at `address`. Never reads past the
// span: an instruction that does not fit is undecodable with length 1. An empty span gives length 0.
TZEInstruction DecodeInstruction(std::span<const std::uint8_t> code, std::uint64_t address, TZECpuMode mode);
