#!/usr/bin/python3
"""Runs tomography-lab and scikit-image on the same inputs and checks that they agree.

radon on a picture, iradon for every filter and without one (plain back-projection), and one and
two iterations of iradon_sart, each on an even and an odd grid.
Usage: compare_skimage.py TOMOGRAPHY_LAB
"""
import os
import subprocess
import sys
import tempfile
import warnings

import numpy as np
from PIL import Image
from skimage.data import shepp_logan_phantom
from skimage.metrics import mean_squared_error, peak_signal_noise_ratio, structural_similarity
from skimage.transform import iradon, iradon_sart, radon, resize

# Largest difference allowed, relative to the largest magnitude of scikit-image's result: ours
# follows the same arithmetic, so only rounding (summation order, FFT library) may differ.
TOLERANCE = {"radon": 1e-10, "iradon": 1e-10, "sart": 1e-10, "metrics": 1e-7}

lab, failures = sys.argv[1], []
work = tempfile.mkdtemp()


def run(*args):
    subprocess.run([lab, *args], check=True)


def check(what, ours, theirs, tolerance):
    error = np.max(np.abs(ours - theirs)) / np.max(np.abs(theirs))
    verdict = "ok" if error <= tolerance and ours.shape == theirs.shape else "FAIL"
    print(f"{what:32s} relative error {error:.2e} (allowed {tolerance:.0e}) {verdict}")
    if verdict != "ok":
        failures.append(what)


for n, m in ((64, 45), (63, 30)):
    # A picture of exactly N x N pixels is taken as is (then cut by the disc).
    picture = np.round(resize(shepp_logan_phantom(), (n, n), anti_aliasing=True) * 255)
    png = os.path.join(work, f"picture{n}.png")
    Image.fromarray(picture.astype(np.uint8), mode="L").save(png)
    image = picture / 255
    rows, cols = np.ogrid[:n, :n]
    image[(rows - n // 2) ** 2 + (cols - n // 2) ** 2 > (n // 2) ** 2] = 0
    theta = np.linspace(0, 180, m, endpoint=False)

    sino_file = os.path.join(work, f"sino{n}.npy")
    run("sinogram", "--object", png, "--size", str(n), "--views", str(m), "--out", sino_file)
    sino = radon(image, theta, circle=True)
    check(f"radon N={n} M={m}", np.load(sino_file), sino, TOLERANCE["radon"])

    out = os.path.join(work, "out.npy")
    for name in ("ramp", "shepp-logan", "cosine", "hamming", "hann"):
        run("reconstruct", "--sinogram", sino_file, "--method", "fbp", "--filter", name, "--out", out)
        check(f"iradon {name} N={n}", np.load(out), iradon(sino, theta, filter_name=name),
              TOLERANCE["iradon"])
    run("reconstruct", "--sinogram", sino_file, "--method", "bp", "--out", out)
    check(f"iradon no filter N={n}", np.load(out), iradon(sino, theta, filter_name=None),
          TOLERANCE["iradon"])
    run("reconstruct", "--sinogram", sino_file, "--method", "sart", "--out", out)
    first = iradon_sart(sino, theta)
    check(f"iradon_sart 1 iteration N={n}", np.load(out), first, TOLERANCE["sart"])
    # A second pass starts from the first: what the lab keeps between passes (each ray's norm)
    # must still fit every view.
    run("reconstruct", "--sinogram", sino_file, "--method", "sart", "--iterations", "2",
        "--out", out)
    check(f"iradon_sart 2 iterations N={n}", np.load(out), iradon_sart(sino, theta, image=first),
          TOLERANCE["sart"])

# The figures printed by --metrics, against skimage.metrics with the object's range as data_range.
for name, method in (("shepp-logan", "fbp"), ("bumps", "sart")):
    obj, out = os.path.join(work, "object.npy"), os.path.join(work, "out.npy")
    run("phantom", "--object", name, "--size", "64", "--out", obj)
    printed = subprocess.run([lab, "reconstruct", "--object", name, "--size", "64", "--views", "45",
                              "--method", method, "--metrics", "--out", out],
                             check=True, capture_output=True, text=True).stdout.split()
    ours = np.array([float(printed[1]), float(printed[3]), float(printed[6])])
    truth, image = np.load(obj), np.load(out)
    span = truth.max() - truth.min()
    theirs = np.array([np.sqrt(mean_squared_error(truth, image)),
                       peak_signal_noise_ratio(truth, image, data_range=span),
                       structural_similarity(truth, image, data_range=span)])
    check(f"RMSE, PSNR, SSIM {name} {method}", ours / theirs, np.ones(3), TOLERANCE["metrics"])

sys.exit(1 if failures else 0)
