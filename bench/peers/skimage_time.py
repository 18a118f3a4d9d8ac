"""Times scikit-image's radon and iradon(filter_name=None) on our test object at our twelve angles.

Prints one line per call, "radon <ms>" or "iradon <ms>", the two calls alternating.
Usage: skimage_time.py REPEATS
"""
import math
import sys
import time
import warnings

import numpy as np
from skimage.transform import iradon, radon

# The test object of model/testobject.cpp: centre x, centre y, divisor of x, divisor of y, weight.
BUMPS = ((20.0, 20.0, 500.0, 200.0, 0.85),
         (-20.0, -20.0, 250.0, 250.0, 0.85),
         (15.0, -25.0, 100.0, 500.0, 0.85))


def gauss(x, y):
    s = 0.0
    for cx, cy, vx, vy, w in BUMPS:
        s = s + w * math.sqrt(math.exp(-((x - cx) ** 2) / vx) * math.exp(-((y - cy) ** 2) / vy))
    return s * 128.0


def source_image():
    """Gauss at the disc cells of the 128 x 128 grid, 0 elsewhere, as an image of rows and columns.

    Cell (i, j) is the point x = i - 63 (to the right), y = j - 63 (upwards); it goes to column i
    and row 127 - j, so that the image's rows run downwards as skimage expects.
    """
    image = np.zeros((128, 128))
    for i in range(128):
        for j in range(128):
            if (i - 63) ** 2 + (j - 63) ** 2 <= 4096:
                image[127 - j, i] = gauss(i - 63, j - 63)
    return image


# skimage's projection at angle a (degrees) sums along the lines x cos a + y sin a = t, with x the
# column to the right and y upwards from its centre cell, t growing with the sinogram row: the
# same lines as our projection k at 15k degrees, so our angles pass unchanged. Its centre cell is
# 64, ours 63: its rays lie one cell to the side of ours, which changes nothing in the cost.
ANGLES = [15.0 * k for k in range(1, 13)]


def main():
    repeats = int(sys.argv[1])
    image = source_image()
    # Our disc reaches one cell past skimage's circle (its centre is one cell over); the check
    # still runs on every call, only its warning is silenced.
    warnings.filterwarnings("ignore", message="Radon transform: image must be zero")
    sinogram = radon(image, theta=ANGLES)
    iradon(sinogram, theta=ANGLES, filter_name=None)
    for _ in range(repeats):
        t0 = time.perf_counter()
        sinogram = radon(image, theta=ANGLES)
        t1 = time.perf_counter()
        iradon(sinogram, theta=ANGLES, filter_name=None)
        t2 = time.perf_counter()
        print(f"radon {(t1 - t0) * 1e3:.4f}")
        print(f"iradon {(t2 - t1) * 1e3:.4f}")


if __name__ == "__main__":
    main()
