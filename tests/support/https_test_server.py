#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""HTTPS servers on 127.0.0.1 for the network tests.

Usage: https_test_server.py FOLDER

Makes a certificate authority and three server certificates in FOLDER with openssl, starts one
server per certificate on a free port and prints one JSON line:
  {"ca": "<FOLDER>/ca.pem", "trusted": port, "wrongName": port, "untrusted": port}
  trusted    certificate for 127.0.0.1, signed by the authority
  wrongName  certificate for another name only, signed by the authority
  untrusted  certificate for 127.0.0.1, signed by itself
Then it serves until its standard input closes (the test ended or died).

The path before "version.php" (or any last segment) chooses the answer:
  /say/<percent-encoded text>/...  200 with that text as the body
  /status/<code>/...               that status with the body "[9.9]"
  /big/<bytes>/...                 200 with that many bytes, announced by Content-Length
  /bigstream/<bytes>/...           the same without Content-Length (ends with the connection)
  /silent/<token>/...              reads the request and never answers
  /trickle/<milliseconds>/...      200, then one byte of the body every that many milliseconds,
                                   until the client leaves (an idle time-out never runs out)
  /seen/<token>/...                200 with "1" once a silent request with that token came, else "0"
  /redirect/<rest>                 302 to /<rest>, the query kept
  /echo/...                        200 with the request's path and User-Agent
"""

import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import urllib.parse

CHUNK = 64 * 1024
STOP = threading.Event()
SEEN = set()
SEEN_LOCK = threading.Lock()


def openssl(*arguments, folder):
    subprocess.run(["openssl", *arguments], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", "-new", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Capturo Test Authority",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", folder=folder)
    for serial, (name, alt_name) in enumerate(
            [("trusted", "IP:127.0.0.1"), ("wrong-name", "DNS:wrong-name.invalid")], start=1):
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write(f"subjectAltName={alt_name}\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n")
        openssl("req", "-new", *ec, "-keyout", name + ".key", "-out", name + ".csr",
                "-subj", "/CN=" + name, folder=folder)
        openssl("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-set_serial", str(serial), "-days", "2", "-out", name + ".pem",
                "-extfile", name + ".ext", folder=folder)
    openssl("req", "-x509", "-new", *ec, "-keyout", "untrusted.key", "-out", "untrusted.pem",
            "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
            folder=folder)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def answer(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_bytes(self, count, length):
        self.send_response(200)
        if length:
            self.send_header("Content-Length", str(count))
        self.end_headers()
        block = b"9" * CHUNK
        while count > 0:
            part = min(count, CHUNK)
            self.wfile.write(block[:part])
            count -= part

    def trickle(self, pause):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.end_headers()
        self.wfile.flush()
        while not STOP.wait(pause):
            self.wfile.write(b" ")
            self.wfile.flush()

    def wait_for_client_to_leave(self):
        self.connection.settimeout(0.2)
        while not STOP.is_set():
            try:
                if not self.connection.recv(1):
                    return
            except socket.timeout:
                continue
            except (OSError, ssl.SSLError):
                return

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.split("/")
        kind = parts[1] if len(parts) > 1 else ""
        argument = parts[2] if len(parts) > 2 else ""
        try:
            if kind == "say":
                self.answer(200, urllib.parse.unquote(argument).encode("utf-8"))
            elif kind == "status":
                self.answer(int(argument), b"[9.9]")
            elif kind in ("big", "bigstream"):
                self.send_bytes(int(argument), kind == "big")
            elif kind == "trickle":
                self.trickle(int(argument) / 1000.0)
            elif kind == "silent":
                with SEEN_LOCK:
                    SEEN.add(argument)
                self.wait_for_client_to_leave()
            elif kind == "seen":
                with SEEN_LOCK:
                    seen = argument in SEEN
                self.answer(200, b"1" if seen else b"0")
            elif kind == "redirect":
                target = "/" + "/".join(parts[2:]) + ("?" + url.query if url.query else "")
                self.send_response(302)
                self.send_header("Location", target)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif kind == "echo":
                text = f"Path: {self.path}\nUser-Agent: {self.headers.get('User-Agent', '')}\n"
                self.answer(200, text.encode("utf-8"))
            else:
                self.answer(404, b"unknown test route")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass  # the client gave up, as some tests want it to


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, certificate, key):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.context.load_cert_chain(certificate, key)

    def finish_request(self, request, client_address):
        # The handshake runs in the connection's own thread, so a client that fails it (as the
        # certificate tests want) holds up no other connection.
        request.settimeout(30)
        try:
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(connection, client_address, self)
        except (ssl.SSLError, OSError):
            pass
        finally:
            connection.close()


def main():
    folder = sys.argv[1]
    make_certificates(folder)
    ports = {}
    for key, name in [("trusted", "trusted"), ("wrongName", "wrong-name"),
                      ("untrusted", "untrusted")]:
        server = TlsServer(os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key"))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        ports[key] = server.server_address[1]
    print(json.dumps({"ca": os.path.join(folder, "ca.pem"), **ports}), flush=True)
    sys.stdin.read()
    STOP.set()
    os._exit(0)


if __name__ == "__main__":
    main()
