#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Recomputes the draws of a verifiable session with nothing but Python's own hmac and hashlib, as an
# opponent would: the test vectors of VerifiableTest.cpp come from here, not from the program.
import hashlib
import hmac


def block(seed, salt, roll, draw, k):
    message = salt.encode("utf-8") + roll.to_bytes(8, "big") + draw.to_bytes(8, "big")
    if k > 0:
        message += k.to_bytes(8, "big")
    return hmac.new(seed, message, hashlib.sha256).digest()


def draw_value(seed, salt, roll, draw, n):
    """Returns the value of 0..n and the number of blocks it took."""
    r = n + 1
    limit = 2**32 - 2**32 % r
    k = 0
    while True:
        mac = block(seed, salt, roll, draw, k)
        for offset in range(0, 32, 4):
            word = int.from_bytes(mac[offset:offset + 4], "big")
            if word < limit:
                return word % r, k + 1
        k += 1


seed = bytes(range(32))
salt = "Nordkap, 26 Dezember – über Wasser"
print("seed", seed.hex())
print("commitment", hashlib.sha256(seed).hexdigest())
print("zero-seed commitment", hashlib.sha256(bytes(32)).hexdigest())
print("block(roll 1, draw 1)", block(seed, salt, 1, 1, 0).hex())
for roll in (1, 2, 3):
    dice = [draw_value(seed, salt, roll, draw, 5)[0] + 1 for draw in range(1, 7)]
    picks = [draw_value(seed, salt, roll, draw, 3)[0] + 1 for draw in range(1, 7)]
    print("roll", roll, "dice (n=5) draws 1..6", dice, "missPicks (n=3) draws 1..6", picks)

# A range just above a third of 2^32 rejects a third of all words: find a draw whose first block is
# rejected whole, so that the vector shows the run into block(1).
n = 1431655765
for draw in range(1, 200000):
    value, blocks = draw_value(seed, salt, 7, draw, n)
    if blocks > 1:
        print("n", n, "roll 7 draw", draw, "value", value, "blocks", blocks)
        break
print("n", n, "roll 7 draw 1 value", draw_value(seed, salt, 7, 1, n))
