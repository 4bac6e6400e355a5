#!/usr/bin/env python3
"""Writes the seed corpora of fuzz_frames, fuzz_receive and fuzz_screens.

Each seed is a short run the target decodes into something a person would try
first: the frames an operator's commands send, replies split and joined as a
line delivers them, a download chain answered motor by motor. The encoders
below follow the targets' decoders (fuzzsupport.cpp, the targets' own files);
change them together. Run from anywhere: python3 fuzz/make_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def word(v):
    return struct.pack("<H", v & 0xFFFF)


def write(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


# fuzz_frames ---------------------------------------------------------------

SPECIAL = {"nan": 0, "inf": 2, "-0": 4, "255.5": 15, "32767.5": 21, "32768": 22,
           "16777215.5": 26, "16777216": 27, "-0.5": 10}


def int_arg(v):
    """A 16-bit argument as the small-value form: word % 300 - 20."""
    assert -20 <= v < 280
    return bytes([1]) + word(v + 20)


def int_raw(v):
    return bytes([0]) + struct.pack("<h", v)


def real_whole(v, half=False):
    """0 <= v < 2^24, optionally plus one half."""
    return bytes([4]) + word(v >> 8) + bytes([v & 0xFF, 1 if half else 0])


def real_special(name):
    return bytes([1]) + word(SPECIAL[name])


def real_bits(v):
    """A double given by its bits, as the raw form reads it."""
    return bytes([0]) + struct.pack("<d", v)


def real_int16(v):
    return bytes([2]) + struct.pack("<h", v)


def call(builder, *parts, open_port=True):
    return bytes([1 if open_port else 0]) + word(builder) + b"".join(parts)


FLAG = {False: b"\x00", True: b"\x01"}

frames = {
    "run_motor1": call(5, FLAG[True], int_arg(1)),
    "run_motor6": call(5, FLAG[True], int_arg(6)),
    "stop_motor1": call(5, FLAG[False], int_arg(1)),
    "stop_all": call(7, int_arg(0)),
    "run_all_3": call(8, int_arg(3), int_arg(0)),
    "save_params": call(13),
    "status_queries": call(16, word(0)) + call(16, word(1)) + call(16, word(2)),
    "step_config": call(0, int_arg(1), int_arg(8), int_raw(180)),
    "step_angle_too_big": call(0, int_arg(1), int_arg(8), int_raw(256)),
    "pulses_per_rev": call(1, FLAG[False], int_arg(1), real_whole(1600)),
    "distance_halves": call(1, FLAG[True], int_arg(1), real_whole(1601, True))
    + call(1, FLAG[True], int_arg(1), real_whole(1600, True)),
    "distance_edges": call(1, FLAG[True], int_arg(1), real_whole(16777215))
    + call(1, FLAG[True], int_arg(1), real_special("16777216"))
    + call(1, FLAG[True], int_arg(1), real_int16(-1))
    + call(1, FLAG[True], int_arg(1), real_special("255.5"))
    + call(1, FLAG[True], int_arg(1), real_special("nan")),
    "direction": call(3, int_arg(1), int_arg(1), int_arg(50)),
    "speed": call(4, int_arg(1), int_arg(50), real_whole(100))
    + call(4, int_arg(1), int_arg(50), real_whole(32767))
    + call(4, int_arg(1), int_arg(50), real_special("32768"))
    + call(4, int_arg(1), int_arg(50), real_special("32767.5")),
    "home_setup": call(9, int_arg(1), int_arg(1), int_raw(300)),
    "one_byte_commands": call(10, word(0), int_arg(1), int_arg(3))
    + call(10, word(1), int_raw(256), int_arg(0))
    + call(10, word(2), int_arg(0), int_arg(1)),
    "read_input": call(14, int_arg(13)),
    "write_output": call(15, int_arg(12), int_arg(1), int_arg(0)),
    # A negative value so small that dividing it by 65536 underflows to -0.
    "tiny_negative": call(1, FLAG[False], int_arg(6), real_bits(-2.52e-322))
    + call(1, FLAG[True], int_arg(1), real_bits(-5e-324))
    + call(4, int_arg(1), int_arg(50), real_bits(-1e-320)),
    "closed_port": call(5, FLAG[True], int_arg(1), open_port=False)
    + call(13, open_port=False),
}
for name, data in frames.items():
    write("fuzz_frames", name, data)

# fuzz_receive --------------------------------------------------------------

# Console rows in their table order; the first waiting step of each chain.
CONSOLE_ROW = {0: 0, 2: 2, 12: 26, 11: 50, 103: 24, 108: 48}


def receive_seed(console_step, scan_step, status_kind, *pieces):
    out = word(CONSOLE_ROW[console_step]) + bytes([scan_step, status_kind])
    for piece in pieces:
        n = len(piece)
        assert n < 20 or (n >= 256 and (n - 256) % 8 == 0)
        out += bytes([n if n < 20 else 224 + (n - 256) // 8]) + piece
    return out


def hexb(text):
    return bytes.fromhex(text.replace(" ", ""))


receive = {
    "reply_motor1": receive_seed(2, 2, 0, hexb("ffaa00010a0000")),
    "reply_split_7_3": receive_seed(12, 4, 0, hexb("ffaa0001"), hexb("0a0000"),
                                    hexb("000000")),
    "lead_byte_dropped": receive_seed(0, 2, 0, hexb("05ffaa00000b00000001")),
    "status_inputs": receive_seed(0, 0, 0, hexb("ffaa00a5001f01000000")),
    "status_lead_byte": receive_seed(0, 0, 0, hexb("05ffaa00a50003")),
    "status_short_read": receive_seed(0, 0, 0, hexb("ffaa00a5001f"), hexb("")),
    "two_replies_one_read": receive_seed(11, 26, 0, hexb("ffaa0001050000000000"),
                                         hexb("ffaa0001050000000000")),
    "motor6_done": receive_seed(103, 27, 3, hexb("ffaa0006020000000000")),
    "long_read": receive_seed(108, 2, 1, bytes((i * 37) & 0xFF for i in range(288))),
}
for name, data in receive.items():
    write("fuzz_receive", name, data)

# fuzz_screens --------------------------------------------------------------

TICK = b"\x00"


def reply_like(target, data=(0, 0, 0, 0), cut=3, byte4=0x0A):
    """The fields ReplyLike reads: byte 4, bytes 5 to 8 (flag, byte), cut."""
    out = bytes([byte4])
    for d in data:
        out += bytes([0, d])
    return out + bytes([cut])


def console_reply(motor):
    return bytes([64, motor]) + reply_like(motor)


def console_chain(chain, frames_per_motor):
    out = bytes([150]) + word(chain)
    for motor in range(1, 7):
        for _ in range(frames_per_motor):
            out += TICK + console_reply(motor)
    return out


console = bytes([0, 0])  # the console, its port reopened
screens = {
    "console_step_config": console + console_chain(0, 2),
    "console_direction_distance": console + console_chain(1, 2),
    "console_speed": console + console_chain(2, 1),
    "console_port_closed": bytes([0, 3]) + bytes([150]) + word(1) + TICK + TICK
    + bytes([248, 0]) + TICK,
    # Homing with a tick inside its pause, then one without.
    "console_homing": console + bytes([150]) + word(2) + bytes([184]) + word(0) + b"\x01"
    + TICK + bytes([184]) + word(1) + b"\x00",
    "console_manual": console + bytes([172]) + word(0) + b"\x01" + bytes([196, 197, 198, 199, 200]),
    "console_field_edit": console + bytes([96]) + word(2) + b"\x00" + word(39) + bytes([150])
    + word(2) + TICK,
    "console_lost_line": console + bytes([150]) + word(0) + TICK + bytes([240]) + TICK,
    "console_switch_in_pause": console + bytes([184]) + word(0) + b"\x01" + bytes([255]) + word(0),
}
# The I/O test screen: press, ticks and replies for each input, release.
io = bytes([1, 0, 6])
for k in range(1, 14):
    io += TICK + bytes([4]) + reply_like(0, (k, k % 2, 0, 0)) + bytes([k % 2, 1])
io += bytes([7])
screens["iotest_scan"] = io
screens["iotest_output"] = (bytes([1, 0, 9, 1, 0]) + word(9) + bytes([9, 0, 0]) + word(3) + bytes([8, 4])
                           + reply_like(0) + b"\x00\x01")
screens["iotest_return"] = bytes([1, 0, 6, 0, 13])
# The status screen: each query and its reply, then the tick that paints it.
st = bytes([2, 0])
for which, byte4, data in ((0, 0, (0x1F, 1, 0, 0)), (1, 0, (0xF0, 0, 0, 0)), (2, 0x10, (1, 0, 0, 0))):
    st += (bytes([5]) + word(which) + bytes([3]) + word(which) + reply_like(0, data, 3, byte4)
           + b"\x01" + TICK)
screens["status_queries"] = st
screens["status_lost_line"] = bytes([2, 0, 5, 0, 0, 9, 5, 0, 0, 10])
for name, data in screens.items():
    write("fuzz_screens", name, data)
