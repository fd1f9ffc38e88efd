# SPDX-License-Identifier: MIT
"""A small RFB (VNC) client for wayvnc on the headless Wayland desktop of scripts/wayland-desktop.

wayvnc hands the events it receives to the compositor through a virtual pointer and a virtual
keyboard; a headless seat has no other input. Used by scripts/wayland-drag and
scripts/wayland-keys.
"""

import os
import re
import socket
import struct

TIMEOUT_S = 30  # bounds a server that stops answering


class RfbError(Exception):
    pass


def receive(connection, count):
    data = b""
    while len(data) < count:
        part = connection.recv(count - len(data))
        if not part:
            raise RfbError("wayvnc closed the connection")
        data += part
    return data


def connect(address):
    if address.startswith("unix:"):
        connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        target = address[len("unix:"):]
    else:
        host, _, port = address.rpartition(":")
        connection = socket.socket(socket.AF_INET6 if ":" in host else socket.AF_INET)
        target = (host.strip("[]"), int(port))
    connection.settimeout(TIMEOUT_S)
    try:
        connection.connect(target)
    except OSError as error:
        raise RfbError(f"cannot connect to wayvnc at {address}: {error.strerror or error}")
    return connection


def handshake(connection):
    """Protocol 3.8, security type None, shared session; returns the framebuffer's size."""
    version = receive(connection, 12)
    if not version.startswith(b"RFB 003."):
        raise RfbError(f"not an RFB server: {version!r}")
    connection.sendall(b"RFB 003.008\n")
    (count,) = receive(connection, 1)
    if count == 0:
        (length,) = struct.unpack(">I", receive(connection, 4))
        raise RfbError("wayvnc refused: " + receive(connection, length).decode(errors="replace"))
    types = receive(connection, count)
    if 1 not in types:
        raise RfbError(f"wayvnc wants authentication (security types {list(types)})")
    connection.sendall(b"\x01")
    (result,) = struct.unpack(">I", receive(connection, 4))
    if result != 0:
        raise RfbError("wayvnc refused the connection")
    connection.sendall(b"\x01")  # shared: other viewers stay connected
    width, height = struct.unpack(">HH", receive(connection, 4))
    pixel_format = receive(connection, 16)
    (name_length,) = struct.unpack(">I", receive(connection, 4))
    receive(connection, name_length)
    # Raw pixels only, so that the answer to the closing request is easy to read.
    connection.sendall(struct.pack(">BxHi", 2, 1, 0))
    return width, height, pixel_format[0] // 8


def pointer(connection, buttons, x, y):
    connection.sendall(struct.pack(">BBHH", 5, buttons, x, y))


def key(connection, keysym, down):
    """An RFB KeyEvent: Keysym (X11's numbering) pressed or released."""
    connection.sendall(struct.pack(">BBxxI", 4, 1 if down else 0, keysym))


def round_trip(connection, bytes_per_pixel):
    """Asks for one pixel and reads until the answer: every event sent before has been taken."""
    connection.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, 1, 1))
    while True:
        (kind,) = receive(connection, 1)
        if kind == 0:  # FramebufferUpdate
            (rectangles,) = struct.unpack(">xH", receive(connection, 3))
            for _ in range(rectangles):
                _, _, width, height, encoding = struct.unpack(">HHHHi", receive(connection, 12))
                if encoding != 0:
                    raise RfbError(f"wayvnc sent encoding {encoding} instead of raw pixels")
                receive(connection, width * height * bytes_per_pixel)
            return
        if kind == 1:  # SetColourMapEntries
            (_, count) = struct.unpack(">xHH", receive(connection, 5))
            receive(connection, 6 * count)
        elif kind == 2:  # Bell
            pass
        elif kind == 3:  # ServerCutText
            (length,) = struct.unpack(">3xI", receive(connection, 7))
            receive(connection, length)
        else:
            raise RfbError(f"unexpected message {kind} from wayvnc")


def suffix(output):
    """The suffix of the env file's variables for Output (1 or 2)."""
    return "" if output == 1 else f"_{output}"


def logical_size(output=1):
    size = os.environ.get("CAPTURO_WL_SIZE" + suffix(output), "")
    match = re.fullmatch(r"(\d+)x(\d+)", size)
    if not match:
        raise RfbError(f"CAPTURO_WL_SIZE{suffix(output)} is not set: source the desktop's env file")
    return int(match.group(1)), int(match.group(2))




def desktop_address(output=1):
    """The address of Output's wayvnc, from the desktop's env file."""
    address = os.environ.get("CAPTURO_WL_VNC" + suffix(output))
    if not address:
        raise RfbError(f"CAPTURO_WL_VNC{suffix(output)} is not set: source the desktop's env file")
    return address
